/*
 * Joins a product's five texts into one labelled line, without quoting or escaping any value.
 */
#include "store/pay/KorvProductInfo.h"

namespace KestroCat::Model {

std::string KorvProductInfo::ToString() const {
    return "ProductId:" + ProductId + " IconPatch:" + IconPatch + " Desc:" + Desc +
           " PriceDesc:" + PriceDesc + " ServerProductId:" + ServerProductId;
}

} // namespace KestroCat::Model
