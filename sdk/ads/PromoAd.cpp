/*
 * Drives the cross-promotion advert from static state shared by all callers. Init connects the
 * events of the KorvPromoAd object to the public callback lists and starts a load. Show only asks
 * for the current advert; the cached event then leads to ShowNow, which checks availability and
 * the showing flag before it fills the view. Hide parks the view and clears that flag, and until
 * then further adverts are refused.
 */
#include "sdk/ads/PromoAd.h"

#include "sdk/ads/KorvUtil.h"

#include <fmt/format.h>

namespace KorvSDK {

void PromoAd::Init(const std::string& placementId) {
    if (_inited) {
        return;
    }
    KorvUtil::Log("PromoAd Init");
    _placementId = placementId;
    _promoAd = KorvPromoAd::GetAd();
    // The handlers are in place before Load runs, so a result raised during that call still
    // reaches the lists.
    _promoAd->OnLoadFailed.Subscribe([placementId](int code, std::string msg) {
        KorvUtil::LogError(fmt::format("PromoAd Load Failed. code:{}, msg:{}", code, msg));
        OnLoadFailed.Invoke(placementId, code, msg);
    });
    _promoAd->OnLoadSuccess.Subscribe([placementId] {
        KorvUtil::Log("PromoAd Load Success");
        OnLoadSuccess.Invoke(placementId);
    });
    _promoAd->OnAdCached.Subscribe([](std::string id) {
        KorvUtil::Log("PromoAd OnAdCached");
        OnAdFetched.Invoke(id);
        // Other placements are announced but not shown: after Init("a"), a cached "b" raises
        // OnAdFetched and stops here.
        if (id == _placementId) {
            ShowNow(id);
        }
    });
    _promoAd->Load(placementId);
    if (_viewFactory) {
        _view = _viewFactory();
    }
    if (_view) {
        _view->SetActive(true);
        _view->Park();
    }
    _inited = true;
}

void PromoAd::Show(const std::string& placementId) {
    KorvUtil::Log("PromoAd Show");
    if (_promoAd) {
        _promoAd->CacheCurAd(placementId);
    }
}

bool PromoAd::IsAvailable(const std::string& placementId) {
    // The flag goes first because the pointer is null until Init has run.
    bool available = _inited && _promoAd->IsAvailable(placementId);
    KorvUtil::Log(fmt::format("PromoAd IsAvailable:{}", available));
    return available;
}

void PromoAd::ShowNow(const std::string& placementId) {
    // Reported before the checks, so a refused attempt gives WillShow followed by FailedShow.
    _promoAd->WillShow(placementId);
    if (!_promoAd->IsAvailable(placementId)) {
        ShowFailed.Invoke(placementId, "Not Available.");
        _promoAd->FailedShow(placementId, "Not Available.");
        return;
    }
    if (_isShow) {
        ShowFailed.Invoke(placementId, "Is showing.");
        _promoAd->FailedShow(placementId, "Is showing.");
        return;
    }
    _isShow = true;
    if (_view) {
        _view->SetActive(true);
        _view->PlayVideo(_promoAd->VideoUrl(placementId));
        _view->SetTitle(_promoAd->Title(placementId));
    }
    _promoAd->TrackImpression(placementId);
    if (_view) {
        // Held weakly so that the handler kept by the view does not extend the advert's life; a
        // click after it is gone does nothing.
        std::weak_ptr<KorvPromoAd> promo = _promoAd;
        _view->SetClickHandler([promo, placementId] {
            if (std::shared_ptr<KorvPromoAd> ad = promo.lock()) {
                ad->Click(placementId);
            }
        });
    }
    OnShow.Invoke(placementId);
}

void PromoAd::Hide() {
    KorvUtil::Log("PromoAd Hide");
    if (!_inited) {
        return;
    }
    if (_view) {
        _view->Park();
    }
    _isShow = false;
}

void PromoAd::ResetForTesting() {
    _inited = false;
    _isShow = false;
    _placementId.clear();
    _promoAd.reset();
    _view.reset();
    // The factory goes too, so the next Init draws nothing unless SetViewFactory is called again
    // first.
    _viewFactory = nullptr;
    OnLoadSuccess.Clear();
    OnLoadFailed.Clear();
    OnAdFetched.Clear();
    ShowFailed.Clear();
    OnShow.Clear();
}

} // namespace KorvSDK
