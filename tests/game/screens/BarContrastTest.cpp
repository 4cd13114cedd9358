// Text drawn over a bar (a slider's track and its fill) keeps a contrast ratio of at least 4.5:1 with
// every colour it can lie on, computed from the colours the generated templates carry. An outlined text
// is measured against its outline, which rings every glyph. Text on a button, a tab or a tile (a flat
// shape in its tint colour) keeps the same ratio with that colour or with its outline.
#include "tests/game/screens/ContrastRatio.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace KestroCatBarContrastTest {
namespace {

constexpr double MinContrast = 4.5;

using Rgb = KestroCatScreensTest::ContrastRatio::UnitRgb;
using KestroCatScreensTest::ContrastRatio::Contrast;

Rgb Hex(const std::string& text) {
    const auto channel = [&](size_t at) { return std::stoi(text.substr(at, 2), nullptr, 16) / 255.0; };
    return {channel(1), channel(3), channel(5)};
}

TEST(BarContrastTest, TheRatioOfKnownPairs) {
    const struct {
        const char* a;
        const char* b;
        double ratio;
    } cases[] = {
        {"#000000", "#FFFFFF", 21.0}, {"#FFFFFF", "#FFFFFF", 1.0},   {"#767676", "#FFFFFF", 4.54},
        {"#FFFFFF", "#6FE07A", 1.66}, {"#FFFFFF", "#1B1D3A", 16.36},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(Contrast(Hex(c.a), Hex(c.b)), c.ratio, 0.01) << c.a << " on " << c.b;
        EXPECT_NEAR(Contrast(Hex(c.b), Hex(c.a)), c.ratio, 0.01) << "the order does not matter";
    }
}

const nlohmann::json* ComponentOf(const nlohmann::json& node, const std::string& type) {
    if (!node.is_object() || !node.contains("components")) {
        return nullptr;
    }
    for (const auto& component : node["components"]) {
        if (component.is_object() && component.value("type", "") == type) {
            return &component;
        }
    }
    return nullptr;
}

const nlohmann::json* Find(const nlohmann::json& node, const std::string& slashPath) {
    const nlohmann::json* at = &node;
    size_t start = 0;
    while (start <= slashPath.size()) {
        const size_t end = std::min(slashPath.find('/', start), slashPath.size());
        const std::string name = slashPath.substr(start, end - start);
        const nlohmann::json* next = nullptr;
        if (!at->contains("children")) {
            return nullptr;
        }
        for (const auto& child : (*at)["children"]) {
            if (child.is_object() && child.value("name", "") == name) {
                next = &child;
                break;
            }
        }
        if (next == nullptr) {
            return nullptr;
        }
        at = next;
        start = end + 1;
    }
    return at;
}

// "#RRGGBB" of a template colour, written "#RRGGBB[AA]" or [r, g, b, a] (0..1); white when absent.
std::string HexOf(const nlohmann::json& component, const char* field) {
    if (!component.contains(field)) {
        return "#FFFFFF";
    }
    const nlohmann::json& colour = component[field];
    if (colour.is_string()) {
        return colour.get<std::string>().substr(0, 7);
    }
    char text[8];
    const auto byte = [&](size_t i) { return static_cast<int>(std::lround(colour[i].get<double>() * 255)); };
    std::snprintf(text, sizeof text, "#%02X%02X%02X", byte(0), byte(1), byte(2));
    return text;
}

std::string ColourOf(const nlohmann::json* node) {
    const nlohmann::json* image = node != nullptr ? ComponentOf(*node, "Image") : nullptr;
    return image != nullptr ? HexOf(*image, "color") : "";
}

struct BarText {
    std::string where;
    std::string colour;
    std::vector<std::string> grounds;
};

// Every text below a slider with the colours it can lie on: the slider's track and its fill.
void CollectBarTexts(const nlohmann::json& node, const nlohmann::json& root, const std::string& path,
                     std::vector<std::string> grounds, std::vector<BarText>& out) {
    if (!node.is_object()) {
        return;
    }
    const std::string here = path + "/" + node.value("name", "");
    if (const nlohmann::json* slider = ComponentOf(node, "Slider")) {
        grounds = {ColourOf(&node)};
        if (slider->contains("fillRect")) {
            grounds.push_back(ColourOf(Find(root, (*slider)["fillRect"].value("ref", ""))));
        }
    }
    if (const nlohmann::json* text = ComponentOf(node, "Text"); text != nullptr && !grounds.empty()) {
        std::vector<std::string> around = grounds;
        if (text->value("outlineWidth", 0) > 0) {
            around = {HexOf(*text, "outlineColor")};
        }
        out.push_back({here, HexOf(*text, "color"), around});
    }
    for (const auto& child : node.value("children", nlohmann::json::array())) {
        CollectBarTexts(child, root, here, grounds, out);
    }
}

// Every template under assets/Resources/Prefabs with its file's name.
std::vector<std::pair<std::string, nlohmann::json>> Templates() {
    const auto prefabs = std::filesystem::path(KESTROCAT_SOURCE_ROOT) / "assets" / "Resources" / "Prefabs";
    std::vector<std::pair<std::string, nlohmann::json>> out;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(prefabs)) {
        if (entry.path().extension() != ".json") {
            continue;
        }
        std::ifstream file(entry.path());
        out.emplace_back(std::filesystem::relative(entry.path(), prefabs).string(),
                         nlohmann::json::parse(file));
    }
    return out;
}

TEST(BarContrastTest, TextOnEveryBarOfTheTemplatesReadsAtFourAndAHalfToOne) {
    std::vector<BarText> texts;
    for (const auto& [name, root] : Templates()) {
        CollectBarTexts(root, root, name + ":", {}, texts);
    }
    ASSERT_FALSE(texts.empty()) << "no text on a bar found: the walk itself is broken";
    for (const auto& text : texts) {
        for (const auto& ground : text.grounds) {
            ASSERT_FALSE(ground.empty()) << text.where << " lies on a bar without a colour";
            EXPECT_GE(Contrast(Hex(text.colour), Hex(ground)), MinContrast)
                << text.where << ": " << text.colour << " on " << ground;
        }
    }
}

// Sprites drawn as a flat shape in their tint colour: a text on one lies on exactly that colour.
bool IsFlatShape(const nlohmann::json& image) {
    const std::string sprite = image.value("sprite", "");
    return sprite == "Images/Common/Button" || sprite == "Images/Sample/Rounded";
}

// An opaque "#RRGGBB" or "#RRGGBBFF" tint.
bool IsOpaque(const nlohmann::json& image) {
    if (!image.contains("color") || !image["color"].is_string()) {
        return image.contains("color") && image["color"].is_array() && image["color"].size() == 4 &&
               image["color"][3].get<double>() >= 1;
    }
    const std::string colour = image["color"].get<std::string>();
    return colour.size() == 7 ||
           (colour.size() == 9 && (colour.substr(7) == "FF" || colour.substr(7) == "ff"));
}

// Every text lying on a flat shape, with the shape's colour and the text's outline if it has one.
void CollectShapeTexts(const nlohmann::json& node, const std::string& path, std::string ground,
                       std::vector<BarText>& out) {
    if (!node.is_object()) {
        return;
    }
    const std::string here = path + "/" + node.value("name", "");
    if (const nlohmann::json* image = ComponentOf(node, "Image");
        image != nullptr && IsFlatShape(*image) && IsOpaque(*image)) {
        ground = HexOf(*image, "color");
    }
    if (const nlohmann::json* text = ComponentOf(node, "Text"); text != nullptr && !ground.empty()) {
        std::vector<std::string> around = {ground};
        if (text->value("outlineWidth", 0) > 0) {
            around.push_back(HexOf(*text, "outlineColor"));
        }
        out.push_back({here, HexOf(*text, "color"), around});
    }
    for (const auto& child : node.value("children", nlohmann::json::array())) {
        CollectShapeTexts(child, here, ground, out);
    }
}

TEST(ButtonContrastTest, TextOnEveryButtonTabAndTileOfTheTemplatesReadsAtFourAndAHalfToOne) {
    std::vector<BarText> texts;
    for (const auto& [name, root] : Templates()) {
        CollectShapeTexts(root, name + ":", "", texts);
    }
    std::set<std::string> colours;
    for (const auto& text : texts) {
        colours.insert(text.grounds.front());
        // The outline rings every glyph, so the text reads on whichever it stands out from more.
        double best = 0;
        for (const auto& ground : text.grounds) {
            best = std::max(best, Contrast(Hex(text.colour), Hex(ground)));
        }
        EXPECT_GE(best, MinContrast) << text.where << ": " << text.colour << " on " << text.grounds.front()
                                     << (text.grounds.size() > 1 ? " outlined " + text.grounds.back() : "");
    }
    // The walk finds text on the palette's button colours, so a change of sprite or colour names
    // cannot leave it checking nothing.
    for (const char* colour : {"#F49223", "#5B61B8"}) {
        EXPECT_TRUE(colours.contains(colour)) << "no text found on a " << colour << " shape";
    }
}

} // namespace
} // namespace KestroCatBarContrastTest
