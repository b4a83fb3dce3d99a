// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#include "mainwindow/rules/ConversionPanel.h"

#include "base/TextCase.h"
#include "engine/ConversionPath.h"
#include "engine/TypedValue.h"
#include "mainwindow/rules/EmptyCatalogue.h"
#include "mainwindow/rules/Knipname.h"
#include "settings/CatalogueEdits.h"
#include "settings/SettingNames.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace ombrix {

ConversionPanel::ConversionPanel(PanelServices services) : s_(std::move(services)) {}

// Items are added in catalogue order, so list item i is catalogue entry i. Clearing the list drops
// the marks, so the second pass marks again each entry whose file is still in unsavedFiles_.
void ConversionPanel::ReloadList() {
    s_.view.ClearList();
    for (const std::string& name : s_.catalogue.Names()) {
        s_.view.AddListItem(name);
    }
    for (std::int16_t i = 0; i < s_.catalogue.Count(); ++i) {
        if (std::find(unsavedFiles_.begin(), unsavedFiles_.end(), s_.catalogue.File(i)) !=
            unsavedFiles_.end()) {
            s_.view.MarkListItemUnsaved(i, true);
        }
    }
}

void ConversionPanel::ListSaved(bool saved) {
    // A failed save changes nothing, and with nothing pending there is nothing to clear. Otherwise
    // every item's mark is removed, because a successful save wrote the whole list.
    if (!saved || unsavedFiles_.empty()) {
        return;
    }
    unsavedFiles_.clear();
    for (std::int16_t i = 0; i < s_.catalogue.Count(); ++i) {
        s_.view.MarkListItemUnsaved(i, false);
    }
}

bool ConversionPanel::SelectEntry(std::int16_t index) {
    // Keeps the list's selection on the index the procedure starts from.
    s_.view.SelectListItem(index);
    return Combo1_Click(index);
}

bool ConversionPanel::Combo1_Click(std::int16_t index) {
    // A failed entry is removed and a neighbour tried, until one loads or none
    // is left. When the neighbour fails too, the files are more likely missing
    // than broken (a damaged installation): nothing more is removed.
    bool neighbourFailed = false;
    // The loop also ends at once for an index outside the catalogue, such as -1 on an empty list.
    while (index >= 0 && index < s_.catalogue.Count()) {
        // Catalogue files carry no extension; ".nod" is added here.
        if (s_.conversion.LoadConversion(s_.catalogue.File(index) + ".nod")) {
            AfterLoad();
            return true;
        }
        // A second failure in a row reports the folder and opens the options. This entry stays
        // listed.
        if (neighbourFailed) {
            ReportUnreadableFolder(index);
            s_.dialogs.ShowOptions();
            return false;
        }
        neighbourFailed = true;
        // Taken before the removal, because Count drops by one afterwards.
        const bool wasLast = index == s_.catalogue.Count() - 1;
        RemoveFailedEntry(index);
        if (s_.catalogue.Count() == 0) {
            OfferOptionsForEmptyCatalogue(s_.view, s_.dialogs);
            return false;
        }
        // The list keeps the removed entry's index selected unless it was the last item.
        index = (wasLast || index == 0) ? std::int16_t{0} : static_cast<std::int16_t>(index - 1);
        s_.view.SelectListItem(index);
    }
    return false;
}

void ConversionPanel::RemoveFailedEntry(std::int16_t index) {
    // The default index is adjusted before the removal, while the old numbering still holds.
    s_.catalogue.SetDefaultIndex(DefaultAfterRemoval(index, s_.catalogue.DefaultIndex()));
    s_.catalogue.RemoveEntry(index);
    s_.view.RemoveListItem(index);
    // copyKept_ lasts for the panel's life, so only the first removal's save asks for a kept copy.
    if (!copyKept_) {
        // What this run removes can be had back from the copy.
        s_.catalogue.KeepCopyOnNextSave();
        copyKept_ = true;
    }
    // Each removal is saved at once under the current language file. A successful save also clears
    // the marks of earlier unsaved additions.
    ListSaved(s_.catalogue.SaveCatalogue(s_.catalogue.LanguageFile(), false).has_value());
}

void ConversionPanel::ReportUnreadableFolder(std::int16_t index) {
    std::string file = s_.catalogue.File(index);
    const std::string path = ResolveConversionPath(file, s_.folders);
    // The folder is the resolved path up to its last slash or backslash, so "/data/len" gives
    // "/data". A path with neither is named whole.
    const std::size_t slash = path.find_last_of("/\\");
    const std::string folder = slash == std::string::npos ? path : path.substr(0, slash);
    s_.sink.Show({MessageIcon::Critical, MessageButtons::Ok, s_.texts.Get(100),
                  "The conversion files in " + folder +
                      " could not be read. The list keeps its entries; once the files are "
                      "back, they load again."});
}

void ConversionPanel::AfterLoad() {
    const ConversionTexts texts = s_.conversion.Texts();
    // The intro needs both the option and a conversion that has intro text; the window is shown
    // first so the intro has a visible owner.
    if (s_.session.IntroEnabled() && !texts.intro.empty()) {
        s_.view.ShowWindow();
        s_.dialogs.ShowIntro();
    }
    if (s_.session.WizardOpen()) {
        s_.tools.wizard.Show();
    }
    // The title and the tray's tip follow the session's news.
    s_.session.ConversionLoaded(texts);
    // A conversion with a change table disables all three format controls. Otherwise the first two
    // are enabled and the third follows the precision option.
    textConversion_ = s_.conversion.HasChangeTable();
    if (textConversion_) {
        s_.view.SetFormatControlsEnabled(false, false, false);
    } else {
        s_.view.SetFormatControlsEnabled(true, true, s_.session.PrecisionOn());
    }
    // Written after ConversionLoaded, so the stored name is the new conversion's title.
    WriteSetting(s_.registry, ConversionNameSetting, s_.session.Title());
    // A rounding mark belonged to the old result; reconverting below can set it again.
    roundedField_ = 0;
    s_.view.SetLabels(LabelsFor(texts, s_.session.SwitchSides()));
    // The pair of values on screen belongs to one conversion: never the old
    // result beside a value read with the new one.
    ConvertTypedFieldAgain();
}

void ConversionPanel::ConvertTypedFieldAgain() {
    if (typedField_ == 0) {
        return;
    }
    s_.conversion.ClearGroupingSeen();
    // Field 1 converts forward unless the sides are switched. For example, field 2 with sides
    // switched gives (false != true), so the conversion runs forward.
    const bool forward = (typedField_ == 1) != s_.session.SwitchSides();
    const std::string typed = TypedValue(s_.view.FieldText(typedField_));
    const std::string result =
        typed.empty() ? std::string() : s_.conversion.EvaluateQuietly(typed, forward);
    ShowResult(typedField_, typed, result, WhenNothingConverted::EmptyOtherField);
}

void ConversionPanel::ApplyLabels() {
    s_.view.SetLabels(LabelsFor(s_.conversion.Texts(), s_.session.SwitchSides()));
    if (roundedField_ != 0) {
        s_.view.SetResultMark(roundedField_);
    }
}

void ConversionPanel::FieldKey(int field) {
    s_.view.SetActiveOption(field);
}

void ConversionPanel::FieldEdited(int field) {
    typedField_ = field;
    if (s_.session.CalculatorOpen()) {
        s_.session.SetMainWindowEdited(true);
    }
}

bool ConversionPanel::ConvertField(int field, WhenNothingConverted nothing) {
    // Recorded even when nothing converts, so a later load converts this field again.
    typedField_ = field;
    s_.conversion.ClearGroupingSeen();
    const std::string typed = TypedValue(s_.view.FieldText(field));
    if (typed.empty()) {
        ShowResult(field, typed, std::string(), nothing);
        return false;
    }
    // The check mark, not the session, decides whether the window drops topmost around the
    // evaluation and is restored after it.
    const bool onTop = s_.view.MenuChecked(MenuItem::AlwaysOnTop);
    if (onTop) {
        // A message of the conversion must not be hidden behind the window.
        s_.view.SetTopmost(false);
    }
    const bool forward = (field == 1) != s_.session.SwitchSides();
    const std::string result = s_.conversion.EvaluateConversion(typed, forward);
    ShowResult(field, typed, result, nothing);
    if (onTop) {
        s_.view.SetTopmost(true);
    }
    // True only when the evaluation gave a non-empty result.
    return !result.empty();
}

void ConversionPanel::ShowResult(int field, const std::string& typed, const std::string& result,
                                 WhenNothingConverted nothing) {
    // Fields are 1 and 2; any field other than 1 is treated as 2, with field 1 as the other.
    const int other = field == 1 ? 2 : 1;
    // With KeepFields and an empty result, the other field and the rounding mark stay as they
    // were.
    if (!result.empty() || nothing == WhenNothingConverted::EmptyOtherField) {
        // A leading space of the result is dropped before it is shown.
        s_.view.SetFieldText(other,
                             !result.empty() && result.front() == ' ' ? result.substr(1) : result);
        // Only a result known to be rounded is marked.
        const bool rounded = !result.empty() && s_.conversion.LastResultExact() == false;
        const int marked = rounded ? other : 0;
        // The view's mark is touched only when the marked field changes.
        if (marked != roundedField_) {
            roundedField_ = marked;
            s_.view.SetResultMark(roundedField_);
        }
    }
    if (s_.conversion.HasResultFormat() && !result.empty()) {
        // The typed field is rewritten only after a real result, and only when FormatForDisplay
        // returns a value.
        if (auto shown = s_.conversion.FormatForDisplay(typed)) {
            s_.view.SetFieldText(field, *shown);
        }
    }
}

void ConversionPanel::Switchclick() {
    s_.session.SetSwitchSides(!s_.session.SwitchSides());
    WriteSetting(s_.registry, SwitchSetting, OnOff(s_.session.SwitchSides()));
    const std::string first = s_.view.FieldText(1);
    s_.view.SetFieldText(1, s_.view.FieldText(2));
    s_.view.SetFieldText(2, first);
    // The rounded result and the typed value changed fields with their texts.
    roundedField_ = roundedField_ == 0 ? 0 : 3 - roundedField_;
    typedField_ = typedField_ == 0 ? 0 : 3 - typedField_;
    ApplyLabels();
}

void ConversionPanel::Check1_Click(bool checked) {
    WriteSetting(s_.registry, PrecisionSetting, OnOff(checked));
    // A text conversion keeps its number-format controls off.
    s_.view.SetDecimalsEnabled(checked && !textConversion_);
    // Unchecked passes -1, which turns fixed decimals off; checked passes the decimals selected in
    // the view.
    s_.conversion.SetDecimalPlaces(checked ? static_cast<std::int16_t>(s_.view.SelectedDecimals())
                                           : std::int16_t{-1});
    s_.session.SetPrecisionOn(checked);
}

void ConversionPanel::Combo2_Click(int index) {
    // While precision is off, the choice is neither applied nor stored, so the setting keeps the
    // last value chosen while it was on.
    if (!s_.view.PrecisionChecked()) {
        return;
    }
    s_.conversion.SetDecimalPlaces(static_cast<std::int16_t>(index));
    WriteSetting(s_.registry, DecimalsSetting, std::to_string(index));
}

void ConversionPanel::Digitchek_Click(bool checked) {
    WriteSetting(s_.registry, DigitSetting, OnOff(checked));
    s_.conversion.SetDigitGrouping(checked);
}

AddResult ConversionPanel::addconfig(std::string& F) {
    // F is changed in place, first without its extension and later to its stored form, so the
    // caller sees the new name even on NotAdded.
    F = Knipname(F);
    std::optional<std::string> title = s_.conversion.ReadConversionTitle(F);
    if (!title) {
        // Nothing names a readable definition: the list stays as it is.
        s_.sink.Show(
            {MessageIcon::Critical, MessageButtons::Ok, s_.texts.Get(100), F + s_.texts.Get(101)});
        return AddResult::NotAdded;
    }
    // A title of "-1" ends here without this method showing any message.
    if (*title == "-1") {
        return AddResult::NotAdded;
    }
    if (title->empty()) {
        // An entry without a title is listed under its file name.
        title = F;
    }
    const std::vector<std::string> names = s_.catalogue.Names();
    for (std::size_t j = 0; j < names.size(); ++j) {
        // Titles are compared ignoring letter case; a match selects and loads the listed entry,
        // using the list's own spelling.
        if (EqualsIgnoreCase1252(names[j], *title)) {
            s_.view.SetListText(names[j]);
            SelectEntry(static_cast<std::int16_t>(j));
            return AddResult::AlreadyListed;
        }
    }
    // This stored form is what the catalogue keeps and what unsavedFiles_ is compared against in
    // ReloadList.
    F = StoredConversionPath(F, s_.folders.data);
    // A full catalogue refuses the entry, and no message is shown here.
    if (!s_.catalogue.AppendEntry(*title, F)) {
        return AddResult::NotAdded;
    }
    s_.view.AddListItem(*title);
    // On a failed save the entry stays in memory and in the list at index Count - 1. Its file is
    // recorded so later reloads mark it again.
    if (!s_.catalogue.SaveCatalogue(s_.catalogue.LanguageFile(), false)) {
        // The failure has been told; the entry stays for this run, marked.
        unsavedFiles_.push_back(F);
        s_.view.MarkListItemUnsaved(static_cast<std::int16_t>(s_.catalogue.Count() - 1), true);
        return AddResult::NotAdded;
    }
    // This save also wrote any additions that an earlier failure had left pending.
    ListSaved(true);
    return AddResult::Added;
}

void ConversionPanel::RefreshFromCatalogue() {
    // Keeps the entry the list shows selected, when the file still has it.
    RefreshFromCatalogue(s_.view.ListSelection());
}

void ConversionPanel::RefreshFromCatalogue(std::int16_t keep) {
    // The list is the file's again: additions that were never saved are gone from it.
    unsavedFiles_.clear();
    // Reads in refresh mode; the catalogue returns the index to select.
    const std::int16_t index = s_.catalogue.ReadCatalogue(CatalogueRefresh, keep);
    ReloadList();
    // An empty catalogue leaves nothing selected and nothing loaded.
    if (s_.catalogue.Count() > 0) {
        SelectEntry(index);
    }
}

} // namespace ombrix
