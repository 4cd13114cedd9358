/*
 * Drives the adventure screen from data held by a shared manager. Opening waits for the manager's
 * load; the buttons then send requests to it, and their answers redraw parts of the screen or
 * raise the success or failure view. The refresh methods read the manager afresh and keep no copy,
 * so they can be called again after each change. Closing takes the screen down first and clears
 * the manager's data second.
 */
#include "game/screens/AdventurePanel.h"

#include "engine/core/Log.h"
#include "engine/core/WeakPtr.h"
#include "engine/platform/Localization.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Template.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/KorvEntry.h"
#include "framework/extensions/LocalizationExtension.h"
#include "framework/resources/KorvResourceManager.h"
#include "game/features/adventure/AdventurePanelManager.h"
#include "game/model/NumberText.h"
#include "game/screens/ScreenUtil.h"
#include "game/screens/SimplePanel.h"

#include <exception>

namespace KestroCat::Panel {

namespace {

using KorvFramework::Extensions::LocalizationExtension;

// The first name finds the row template among the UI templates; the second is given to each row
// made from it.
constexpr const char* RowTemplate = "AdventureRewardItem";
constexpr const char* RowName = "RewardItem";

} // namespace

void AdventurePanel::StartPanel() {
    // The callback captures nothing because no panel exists yet; it creates one only on success.
    Manager().GetAdventureData([](bool success) {
        if (success) {
            PanelOpener<AdventurePanel>::Open();
        }
    });
}

Manager::AdventurePanelManager& AdventurePanel::Manager() {
    // The function shares its name with the namespace, but a name followed by :: is looked up
    // without regard to functions, so this still finds the namespace.
    return Manager::AdventurePanelManager::Instance();
}

void AdventurePanel::OnInit() {
    InitUI();
    RefreshUI();
}

void AdventurePanel::OnEnter() {
    // Read before the base call, which may change it, so that entering again while already shown
    // logs nothing.
    const bool wasShowing = IsShowing();
    BasePanel::OnEnter();
    if (!wasShowing) {
        Engine::Log::Info("Show AdventurePanel");
    }
}

void AdventurePanel::OnBack() {
    OnCloseAction();
}

// Static, so it needs no panel and can go on to clear the manager after Close has taken the screen
// away.
void AdventurePanel::OnCloseAction() {
    PanelOpener<AdventurePanel>::Close();
    Manager().Clear();
}

void AdventurePanel::InitUI() {
    // Answers come back to the screen only while it exists: closing destroys it and the manager's
    // callbacks then find it gone.
    Engine::WeakPtr<AdventurePanel> self(this);
    // Shared by both attack buttons, which differ only in when they are shown. The inner callback
    // carries its own copy of the weak pointer, since the answer may arrive after this click
    // handler has finished.
    const auto attack = [self] {
        Manager().AttackAction([self](bool passed, std::vector<Model::RewardInfo> rewards) {
            if (AdventurePanel* panel = self.Get()) {
                panel->OnAttack(passed, rewards);
            }
        });
    };
    ScreenUtil::Attach(_closeBtn, [] { OnCloseAction(); });
    // Dismissing a failure with this button leaves the whole screen, whereas a click on the
    // failure view itself only hides that view.
    ScreenUtil::Attach(_failBtn, [] { OnCloseAction(); });
    ScreenUtil::Attach(_claimBtn, [self] {
        Manager().GetChapterReward([self](bool success) {
            AdventurePanel* panel = self.Get();
            // Only the chapter part is redrawn, as that is where the claim button and its rewards
            // are; a failed claim leaves everything as it was.
            if (success && panel != nullptr) {
                panel->RefreshChapterUI();
            }
        });
    });
    ScreenUtil::Attach(_attackBtn, attack);
    ScreenUtil::Attach(_attackLevelBtn, attack);
    ScreenUtil::Attach(_sweepBtn, [self] {
        Manager().SweepAction([self](bool passed, std::vector<Model::RewardInfo> rewards) {
            if (AdventurePanel* panel = self.Get()) {
                panel->OnSweep(passed, rewards);
            }
        });
    });
    // The success view is itself a button: clicking it uncovers the screen underneath.
    ScreenUtil::Attach(_success, [self] {
        if (AdventurePanel* panel = self.Get()) {
            ScreenUtil::SetActive(panel->_success, false);
        }
    });
    ScreenUtil::Attach(_fail, [self] {
        if (AdventurePanel* panel = self.Get()) {
            ScreenUtil::SetActive(panel->_fail, false);
        }
    });
}

void AdventurePanel::RefreshUI() {
    RefreshChapterUI();
    const auto& data = Manager().AdventureData();
    if (data && data->CurrentInfo) {
        ScreenUtil::SetText(_levelTitle, LocalizationExtension::LocalizationFormat("Adventure/Level",
                                                                                   data->CurrentInfo->Chapter,
                                                                                   data->CurrentInfo->Level));
        RefreshRewards(_levelRewards, data->CurrentInfo->RewardListResult());
    } else {
        // Without a current level the old reward rows must go, or they would seem to belong to a
        // level still on offer.
        RefreshRewards(_levelRewards, {});
    }
    RefreshAttackBtn();
}

void AdventurePanel::RefreshChapterUI() {
    const auto& chapter = Manager().ChapterData();
    // With no chapter there is nothing to claim, so the button and the rows are removed and the
    // rest is skipped.
    if (!chapter) {
        ScreenUtil::SetActive(_claimBtn, false);
        RefreshRewards(_chapterRewards, {});
        return;
    }
    // The child count is used twice: first to choose the plural form of the term, then as the
    // second argument of the text, after the chapter number.
    ScreenUtil::SetText(_chapterDesc, LocalizationExtension::LocalizationFormat(
                                          LocalizationExtension::PluralTerm("Adventure/ChapterDesc",
                                                                            chapter->ChildrenCount()),
                                          chapter->Chapter, chapter->ChildrenCount()));
    ScreenUtil::SetActive(_claimBtn, chapter->CanGetReward());
    RefreshRewards(_chapterRewards, chapter->RewardListResult());
}

// Switches between two layouts. Before any level is passed only the plain attack button shows;
// afterwards the sweep button and the attack button that names its level replace it. The flag is
// also false when there is no data, which makes the later use of data valid.
void AdventurePanel::RefreshAttackBtn() {
    const auto& data = Manager().AdventureData();
    const bool passedOne = data && data->HaveLastPassLevel();
    ScreenUtil::SetActive(_attackBtn, !passedOne);
    ScreenUtil::SetActive(_sweepBtn, passedOne);
    ScreenUtil::SetActive(_attackLevelBtn, passedOne);
    if (!passedOne) {
        return;
    }
    RefreshSweepBtn();
    // A passed level does not imply a current one, so the label is written only when there is a
    // level to name.
    if (data->CurrentInfo) {
        ScreenUtil::SetText(_attackLevelText, LocalizationExtension::LocalizationFormat(
                                                  "Adventure/AttackLevel", data->CurrentInfo->Chapter,
                                                  data->CurrentInfo->Level));
    }
}

// Also called straight from OnSweep, so it checks the data itself instead of relying on
// RefreshAttackBtn.
void AdventurePanel::RefreshSweepBtn() {
    auto& manager = Manager();
    const auto& data = manager.AdventureData();
    if (!data || !data->LastInfo) {
        return;
    }
    ScreenUtil::SetText(_sweepText, LocalizationExtension::LocalizationFormat(
                                        "Adventure/Wipe", data->LastInfo->Chapter, data->LastInfo->Level));
    // The box reward selects the plural form and also fills the number in the text.
    ScreenUtil::SetText(_sweepReward, LocalizationExtension::LocalizationFormat(
                                          LocalizationExtension::PluralTerm(
                                              "Adventure/GetBox", manager.GetLastPassLevelBoxReward()),
                                          manager.GetLastPassLevelBoxReward()));
    ScreenUtil::SetText(_sweepPrice, Model::NumberText::Grouped(manager.WipeOutNeedGem()));
    ScreenUtil::SetText(
        _sweepLeft,
        "（" + LocalizationExtension::LocalizationFormat("Adventure/TodayLeftTimes", data->AccCount) + "）");
}

void AdventurePanel::RefreshRewards(Engine::SceneObject* container,
                                    const std::vector<Model::RewardInfo>& list) {
    if (container == nullptr) {
        return;
    }
    // Immediately, so the rows added below are the only ones after the template.
    while (container->ChildCount() > 1) {
        Engine::SceneObject::DestroyImmediate(container->Child(container->ChildCount() - 1));
    }
    // Tested after the clearing, so passing an empty list is the way to empty a container.
    if (list.empty()) {
        return;
    }
    auto* resources = KorvFramework::KorvEntry::ResourceManager();
    const auto row = resources != nullptr ? resources->UITemplates().Get(RowTemplate) : nullptr;
    if (!row) {
        return;
    }
    for (const auto& reward : list) {
        Engine::SceneObject* item = nullptr;
        // If a row cannot be built, the error is logged and the list ends there, keeping the rows
        // already added.
        try {
            item = row->Instantiate(container);
        } catch (const std::exception& e) {
            Engine::Log::Error("{}", e.what());
            return;
        }
        item->SetName(RowName);
        item->SetActive(true);
        // Both children are optional: a template without an icon or a count text still yields a
        // row.
        if (Engine::SceneObject* icon = item->Find("Icon")) {
            ScreenUtil::SetSprite(icon->GetComponent<Engine::Image>(), reward.IconPath());
        }
        if (Engine::SceneObject* count = item->Find("CountText")) {
            ScreenUtil::SetText(
                count->GetComponent<Engine::Text>(),
                Model::NumberText::Count(reward.Amount, Engine::Localization::CurrentLanguage()));
        }
    }
}

// A failed attack changes nothing but the view on top. After a win the whole screen is redrawn
// before the success view appears, since the chapter, the level and the choice of buttons may all
// differ.
void AdventurePanel::OnAttack(bool passed, const std::vector<Model::RewardInfo>& rewards) {
    if (!passed) {
        ShowFail(LocalizationExtension::Localization("Adventure/Fail"));
        return;
    }
    RefreshUI();
    ShowSuccess(rewards, LocalizationExtension::Localization("Adventure/Success"));
}

void AdventurePanel::OnSweep(bool passed, const std::vector<Model::RewardInfo>& rewards) {
    if (!passed) {
        ShowFail(LocalizationExtension::Localization("Adventure/WipeFail"));
        return;
    }
    // A sweep uses up one of today's tries. The offer is rewritten only if the manager reports
    // that the count was updated; chapter and level are left alone.
    if (Manager().UpdateAccCount(-1)) {
        RefreshSweepBtn();
    }
    ShowSuccess(rewards, LocalizationExtension::Localization("Adventure/WipeSuccess"));
}

// The two result views exclude each other, so showing one hides the other, whichever came before.
void AdventurePanel::ShowSuccess(const std::vector<Model::RewardInfo>& rewards, const std::string& title) {
    ScreenUtil::SetActive(_success, true);
    ScreenUtil::SetActive(_fail, false);
    RefreshRewards(_successRewards, rewards);
    ScreenUtil::SetText(_successTitle, title);
}

void AdventurePanel::ShowFail(const std::string& title) {
    ScreenUtil::SetActive(_fail, true);
    ScreenUtil::SetActive(_success, false);
    ScreenUtil::SetText(_failTitle, title);
}

// Ties the names used in the template to the pointer members; a name changed on one side only
// leaves its member unbound.
KC_COMPONENT_FIELDS(AdventurePanel) {
    using P = AdventurePanel;
    type.Field("closeBtn", &P::_closeBtn)
        .Field("success", &P::_success)
        .Field("fail", &P::_fail)
        .Field("failBtn", &P::_failBtn)
        .Field("chapterDesc", &P::_chapterDesc)
        .Field("claimBtn", &P::_claimBtn)
        .Field("chapterRewards", &P::_chapterRewards)
        .Field("levelTitle", &P::_levelTitle)
        .Field("levelRewards", &P::_levelRewards)
        .Field("attackBtn", &P::_attackBtn)
        .Field("sweepBtn", &P::_sweepBtn)
        .Field("attackLevelBtn", &P::_attackLevelBtn)
        .Field("attackLevelText", &P::_attackLevelText)
        .Field("sweepText", &P::_sweepText)
        .Field("sweepReward", &P::_sweepReward)
        .Field("sweepPrice", &P::_sweepPrice)
        .Field("sweepLeft", &P::_sweepLeft)
        .Field("successRewards", &P::_successRewards)
        .Field("successTitle", &P::_successTitle)
        .Field("failTitle", &P::_failTitle);
}
// Registers the panel under its base type so that templates can create it.
KC_REGISTER_COMPONENT(AdventurePanel, KorvFramework::BasePanel);

} // namespace KestroCat::Panel
