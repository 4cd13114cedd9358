#pragma once

#include <stdexcept>
#include <string>

namespace KestroCat::Model {

// A record could not be decoded from JSON: the text is not JSON, or a value has the wrong kind.
// Key() is the path of the offending value ("box.lv", "equip[2]"), empty for the whole document.
class ModelDecodeError : public std::runtime_error {
public:
    ModelDecodeError(std::string key, const std::string& reason);

    const std::string& Key() const { return _key; }
    const std::string& Reason() const { return _reason; }

    // The same error seen from one level further out, e.g. "lv" inside "box" becomes "box.lv".
    ModelDecodeError Within(const std::string& outerKey) const;

private:
    std::string _key;
    std::string _reason;
};

} // namespace KestroCat::Model
