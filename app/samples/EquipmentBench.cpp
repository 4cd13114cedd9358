/*
 * Lets a user type or paste an equipment string and shows the piece it describes, or the reason it
 * does not parse. Typing, Backspace, the example and the clear button all end in SetInput, which
 * parses the whole string again and redraws. The rarity buttons skip the parsing: they override
 * the rarity in the drawing until the input next changes. Configure supplies the example, which is
 * empty before that.
 */
#include "app/samples/EquipmentBench.h"

#include "engine/input/KeyInput.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/extensions/LocalizationExtension.h"
#include "framework/extensions/StringColorExtension.h"
#include "game/model/EquipmentParseError.h"
#include "game/model/EquipmentRarityExtension.h"
#include "game/screens/EquipmentBlock.h"
#include "game/screens/ScreenUtil.h"

namespace KestroCat::Samples {

namespace {

using KorvFramework::Extensions::LocalizationExtension;
using Model::EquipmentRarity;
using Panel::ScreenUtil;

std::string& Example() {
    static std::string example;
    return example;
}

// Drops the last UTF-8 character: its continuation bytes, then its lead byte.
void PopCharacter(std::string& text) {
    // Continuation bytes have the bit pattern 10xxxxxx, which the mask 0xC0 reduces to 0x80. For
    // "é", bytes C3 A9, the loop removes A9 and the step after it removes C3; an ASCII letter
    // skips the loop. Empty text stays empty.
    while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80) {
        text.pop_back();
    }
    if (!text.empty()) {
        text.pop_back();
    }
}

} // namespace

void EquipmentBench::Configure(std::string example) {
    Example() = std::move(example);
}

// The order decides which rarity a button gets, so it must match the order of the buttons in the
// template. The list is static, so the returned reference stays valid.
const std::vector<EquipmentRarity>& EquipmentBench::Rarities() {
    static const std::vector<EquipmentRarity> rarities{
        EquipmentRarity::Normal, EquipmentRarity::Excellent, EquipmentRarity::Fine,
        EquipmentRarity::Rare,   EquipmentRarity::Epic,      EquipmentRarity::Legendary,
        EquipmentRarity::Divine, EquipmentRarity::Godly,     EquipmentRarity::Origin};
    return rarities;
}

void EquipmentBench::Start() {
    const auto& rarities = Rarities();
    for (size_t i = 0; i < _rarityButtons.size() && i < rarities.size(); ++i) {
        const EquipmentRarity rarity = rarities[i];
        // Names are optional: a button without a label still works.
        if (i < _rarityNames.size() && _rarityNames[i] != nullptr) {
            _rarityNames[i]->SetText(Model::EquipmentRarityExtension::GetName(rarity));
            _rarityNames[i]->SetColor(KorvFramework::Extensions::StringColorExtension::ToColor(
                Model::EquipmentRarityExtension::GetColor(rarity)));
        }
        ScreenUtil::Attach(
            _rarityButtons[i],
            [this, rarity] {
                // Changes only what is drawn; the parsed piece keeps its own rarity.
                _shownRarity = rarity;
                Redraw();
            },
            0);
    }
    ScreenUtil::Attach(
        _exampleBtn, [this] { SetInput(Example()); }, 0);
    ScreenUtil::Attach(
        _clearBtn, [this] { SetInput(""); }, 0);
    auto& keys = Engine::KeyInput::Instance();
    _textSubscription = keys.OnText.Listen([this](const std::string& text) { OnText(text); });
    _keySubscription = keys.OnKeyDown.Listen([this](Engine::Key key) {
        if (key == Engine::Key::Backspace) {
            OnBackspace();
        }
    });
    // Brings the texts and the visibility of the piece into their empty state before the first key
    // press.
    SetInput("");
}

void EquipmentBench::OnText(const std::string& text) {
    // A pasted string often ends with a line break; an equipment string has none.
    std::string input = _input;
    for (char c : text) {
        if (c != '\n' && c != '\r') {
            input += c;
        }
    }
    SetInput(std::move(input));
}

void EquipmentBench::OnBackspace() {
    // Works on a copy because SetInput is the one place here that writes the input, which keeps
    // the parsed piece in step with it.
    std::string input = _input;
    PopCharacter(input);
    SetInput(std::move(input));
}

// Both results of the previous input are cleared before parsing, so a string that fails leaves no
// old piece or chosen rarity behind. Only EquipmentParseError becomes a message on screen; another
// exception passes to the caller.
void EquipmentBench::SetInput(std::string input) {
    _input = std::move(input);
    _shownRarity.reset();
    _parsed.reset();
    if (_input.empty()) {
        ScreenUtil::SetText(_errorText, LocalizationExtension::Localization("EquipmentBench/Empty"));
    } else {
        try {
            _parsed = Model::Equipment::ParseEquipment(_input);
        } catch (const Model::EquipmentParseError& e) {
            ScreenUtil::SetText(_errorText,
                                LocalizationExtension::LocalizationFormat("EquipmentBench/Error", e.what()));
        }
    }
    // The bar stands for the cursor and is added to the display only, so it never reaches the
    // parser.
    ScreenUtil::SetText(_inputText, _input + "|");
    Redraw();
}

// Shows either the piece or the error text, never both, depending on whether a parsed piece
// exists.
void EquipmentBench::Redraw() {
    ScreenUtil::SetActive(_piece, _parsed.has_value());
    ScreenUtil::SetActive(_errorText, !_parsed.has_value());
    if (!_parsed || _block == nullptr) {
        return;
    }
    const Model::Equipment& p = *_parsed;
    // Builds a temporary copy with the chosen rarity, or the parsed one if no button was pressed.
    // The other values come unchanged from the parsed piece, so a different rarity does not
    // rescale them here.
    const Model::Equipment shown(_shownRarity.value_or(p.Rarity()), p.Level(), p.Slot(), p.Speed(),
                                 p.Health(), p.Attack(), p.Defense(), p.Attributes());
    _block->Draw(shown);
}

// Exposes the members under the names used for binding. The two rarity lists must run in the order
// of Rarities, since Start pairs them by index.
KC_COMPONENT_FIELDS(EquipmentBench) {
    type.Field("inputText", &EquipmentBench::_inputText);
    type.Field("errorText", &EquipmentBench::_errorText);
    type.Field("piece", &EquipmentBench::_piece);
    type.Field("block", &EquipmentBench::_block);
    type.Field("exampleBtn", &EquipmentBench::_exampleBtn);
    type.Field("clearBtn", &EquipmentBench::_clearBtn);
    type.Field("rarityButtons", &EquipmentBench::_rarityButtons);
    type.Field("rarityNames", &EquipmentBench::_rarityNames);
}
KC_REGISTER_ROOT_COMPONENT(EquipmentBench);

} // namespace KestroCat::Samples
