// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#include "guikit/WindowTexts.h"

#include "guikit/rules/Mnemonics.h"
#include "platform/qt/Win1252.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QWidget>

namespace ombrix {

namespace {

// Tries the window itself, then its menus, actions, labels, buttons and group boxes, in that
// order. The first match wins, so a name shared by a menu and a label changes only the menu.
// findChild searches all descendants, not just direct children.
bool SetCaption(QWidget& window, const QString& name, const QString& text) {
    if (window.objectName() == name) {
        window.setWindowTitle(text);
        return true;
    }
    if (auto* menu = window.findChild<QMenu*>(name)) {
        menu->setTitle(text);
        return true;
    }
    if (auto* action = window.findChild<QAction*>(name)) {
        action->setText(text);
        return true;
    }
    if (auto* label = window.findChild<QLabel*>(name)) {
        label->setText(text);
        return true;
    }
    if (auto* button = window.findChild<QAbstractButton*>(name)) {
        button->setText(text);
        return true;
    }
    if (auto* frame = window.findChild<QGroupBox*>(name)) {
        frame->setTitle(text);
        return true;
    }
    // False when no object of the listed kinds carries the name; ApplyWindowTexts folds this into
    // its result.
    return false;
}

// The caption goes through WithoutMnemonics before the Windows-1252 conversion. Widgets are looked
// up before actions, so when both carry the name, only the widget gets the tool tip.
bool SetToolTip(QWidget& window, const QString& name, const std::string& caption) {
    const QString text = platform::FromWin1252(WithoutMnemonics(caption));
    if (auto* widget = window.findChild<QWidget*>(name)) {
        widget->setToolTip(text);
        return true;
    }
    if (auto* action = window.findChild<QAction*>(name)) {
        action->setToolTip(text);
        return true;
    }
    return false;
}

// Only widgets can take an accessible name here; an action with the name yields false.
bool SetAccessibleName(QWidget& window, const QString& name, const std::string& caption) {
    if (auto* widget = window.findChild<QWidget*>(name)) {
        const QString text = platform::FromWin1252(WithoutMnemonics(caption));
        widget->setAccessibleName(text);
        if (auto* list = qobject_cast<QComboBox*>(widget)) {
            // Screen readers on this desktop call a list by its value and
            // read the description after it; the list's line goes by the name.
            list->setAccessibleDescription(text);
            // A list that cannot be edited has no line edit, so the pointer must be checked first.
            if (list->lineEdit() != nullptr) {
                list->lineEdit()->setAccessibleName(text);
            }
        }
        return true;
    }
    return false;
}

} // namespace

// Every entry is applied even after one fails. The result is true only when every control was
// found, and an empty list gives true.
bool ApplyWindowTexts(QWidget& window, const std::vector<ControlText>& texts) {
    bool all = true;
    for (const ControlText& t : texts) {
        // The control name is taken as Latin-1 with its explicit length, so the name compares
        // bytewise against object names set from ASCII.
        const QString name =
            QString::fromLatin1(t.control.data(), static_cast<qsizetype>(t.control.size()));
        bool done = false;
        switch (t.kind) {
        case ControlText::Kind::Caption:
            done = SetCaption(window, name, platform::FromWin1252(t.text));
            break;
        case ControlText::Kind::ToolTip:
            done = SetToolTip(window, name, t.text);
            break;
        case ControlText::Kind::AccessibleName:
            done = SetAccessibleName(window, name, t.text);
            break;
        }
        all = all && done;
    }
    return all;
}

// A window matches the texts whose owner equals its object name. A window with an empty object
// name therefore takes texts with an empty owner. The whole list is scanned once per top-level
// widget.
void ApplyToOpenWindows(const std::vector<WindowText>& loaded) {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        const std::string owner = window->objectName().toStdString();
        std::vector<ControlText> texts;
        for (const WindowText& t : loaded) {
            if (t.owner != owner) {
                continue;
            }
            // Texts that name a control are gathered and applied in one batch. A Text record is
            // stored on the window instead, and any other record is dropped.
            if (std::optional<ControlText> control = AsControlText(t)) {
                texts.push_back(std::move(*control));
            } else if (t.property == TextProperty::Text) {
                // A text the window keeps for later: a property of the window, by its name.
                window->setProperty(t.target.c_str(), platform::FromWin1252(t.text));
            }
        }
        if (!texts.empty()) {
            // The result is ignored: a named control missing from an open window is skipped
            // without notice.
            ApplyWindowTexts(*window, texts);
        }
    }
}

// The three control properties map one-to-one onto the Kind values. Text and Target give none, and
// so does any value outside the enum (the trailing return).
std::optional<ControlText> AsControlText(const WindowText& text) {
    switch (text.property) {
    case TextProperty::Caption:
        return ControlText{text.target, ControlText::Kind::Caption, text.text};
    case TextProperty::ToolTip:
        return ControlText{text.target, ControlText::Kind::ToolTip, text.text};
    case TextProperty::AccessibleName:
        return ControlText{text.target, ControlText::Kind::AccessibleName, text.text};
    case TextProperty::Text:
    case TextProperty::Target:
        return std::nullopt;
    }
    return std::nullopt;
}

// Looks first for the dynamic property that ApplyToOpenWindows sets, then for the table's design
// caption of a Text entry with that target. It returns an empty string when neither exists.
std::string KeptText(const QWidget& widget, std::int16_t window, std::string_view name) {
    // property() needs a NUL-terminated name, which a string_view does not guarantee, hence the
    // copy into a std::string.
    const QVariant loaded = widget.property(std::string(name).c_str());
    // An unset property gives an invalid QVariant, which sends the lookup on to the table.
    if (loaded.isValid()) {
        return platform::ToWin1252(loaded.toString());
    }
    for (const WindowTextEntry& entry : WindowTextTable(window)) {
        if (entry.property == TextProperty::Text && entry.target == name) {
            return std::string(entry.designCaption);
        }
    }
    return {};
}

// Only Caption entries are kept, in table order, each carrying its design text.
std::vector<ControlText> DesignCaptions(std::int16_t window) {
    std::vector<ControlText> captions;
    for (const WindowTextEntry& entry : WindowTextTable(window)) {
        if (entry.property == TextProperty::Caption) {
            captions.push_back({std::string(entry.target), ControlText::Kind::Caption,
                                std::string(entry.designCaption)});
        }
    }
    return captions;
}

// Only AccessibleName entries are kept, in table order, each carrying its design text.
std::vector<ControlText> DesignAccessibleNames(std::int16_t window) {
    std::vector<ControlText> names;
    for (const WindowTextEntry& entry : WindowTextTable(window)) {
        if (entry.property == TextProperty::AccessibleName) {
            names.push_back({std::string(entry.target), ControlText::Kind::AccessibleName,
                             std::string(entry.designCaption)});
        }
    }
    return names;
}

} // namespace ombrix
