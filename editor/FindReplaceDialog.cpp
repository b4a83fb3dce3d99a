// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#include "editor/FindReplaceDialog.h"

#include "editor/rules/FindRules.h"
#include "platform/qt/Win1252.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace ombrix {

namespace {

// The find and replace buffers hold 255 characters and their terminator.
constexpr int BufferCharacters = 255;

// Converts the Windows-1252 text and keeps only its first 255 characters, so a longer find or
// replacement text starts out shortened to what the fields' maximum length allows.
QString Cut(const std::string& text) {
    return platform::FromWin1252(text).left(BufferCharacters);
}

} // namespace

// One class makes both dialogs: `replace` decides whether the replacement field and the Replace
// buttons or the direction group are built, and `flags` sets the starting state of the check
// boxes, the direction and the Help button.
FindReplaceDialog::FindReplaceDialog(QWidget* owner, bool replace, std::uint32_t flags,
                                     const std::string& find, const std::string& replacement)
    : QDialog(owner), replace_(replace) {
    setObjectName(replace ? QStringLiteral("ReplaceDialog") : QStringLiteral("FindDialog"));
    setWindowTitle(replace ? tr("Replace") : tr("Find"));
    setModal(false);
    // The dialog deletes itself once closed; FindDialogSlot holds it through a QPointer, which
    // then becomes null, so Open() turns false and the next dialog can be taken.
    setAttribute(Qt::WA_DeleteOnClose);

    auto* fields = new QGridLayout;
    findWhat = new QLineEdit(Cut(find), this);
    findWhat->setObjectName(QStringLiteral("findWhat"));
    findWhat->setMaxLength(BufferCharacters);
    auto* findLabel = new QLabel(tr("Fi&nd what:"), this);
    findLabel->setBuddy(findWhat);
    fields->addWidget(findLabel, 0, 0);
    fields->addWidget(findWhat, 0, 1);
    if (replace) {
        replaceWith = new QLineEdit(Cut(replacement), this);
        replaceWith->setObjectName(QStringLiteral("replaceWith"));
        replaceWith->setMaxLength(BufferCharacters);
        auto* replaceLabel = new QLabel(tr("Re&place with:"), this);
        replaceLabel->setBuddy(replaceWith);
        fields->addWidget(replaceLabel, 1, 0);
        fields->addWidget(replaceWith, 1, 1);
    }
    wholeWord = new QCheckBox(tr("Match &whole word only"), this);
    wholeWord->setObjectName(QStringLiteral("wholeWord"));
    wholeWord->setChecked((flags & FindFlag::WholeWord) != 0);
    matchCase = new QCheckBox(tr("Match &case"), this);
    matchCase->setObjectName(QStringLiteral("matchCase"));
    matchCase->setChecked((flags & FindFlag::MatchCase) != 0);

    auto* left = new QVBoxLayout;
    left->addLayout(fields);
    auto* options = new QHBoxLayout;
    auto* checks = new QVBoxLayout;
    checks->addWidget(wholeWord);
    checks->addWidget(matchCase);
    options->addLayout(checks);
    // Only Find gets the direction group; in Replace `up` and `down` stay null, which Flags()
    // relies on to report Down.
    if (!replace) {
        auto* direction = new QGroupBox(tr("Direction"), this);
        up = new QRadioButton(tr("&Up"), direction);
        up->setObjectName(QStringLiteral("up"));
        down = new QRadioButton(tr("&Down"), direction);
        down->setObjectName(QStringLiteral("down"));
        ((flags & FindFlag::Down) != 0 ? down : up)->setChecked(true);
        auto* row = new QHBoxLayout(direction);
        row->addWidget(up);
        row->addWidget(down);
        options->addWidget(direction);
    }
    left->addLayout(options);
    left->addStretch();

    auto* buttons = new QVBoxLayout;
    auto addButton = [&](QPushButton*& button, const QString& name, const QString& caption) {
        button = new QPushButton(caption, this);
        button->setObjectName(name);
        // With auto-default off on every button, only Find Next (made the default below) answers
        // Enter.
        button->setAutoDefault(false);
        buttons->addWidget(button);
    };
    addButton(findNext, QStringLiteral("findNext"), tr("&Find Next"));
    findNext->setDefault(true);
    if (replace) {
        addButton(replaceOne, QStringLiteral("replace"), tr("&Replace"));
        addButton(replaceAll, QStringLiteral("replaceAll"), tr("Replace &All"));
    }
    addButton(cancel, QStringLiteral("cancel"), tr("Cancel"));
    // The Help button exists only when ShowHelp is asked for, and Flags() reports ShowHelp back
    // from the button's existence, so the flag survives a round trip.
    if ((flags & FindFlag::ShowHelp) != 0) {
        addButton(helpButton, QStringLiteral("help"), tr("&Help"));
        connect(helpButton, &QPushButton::clicked, this, &FindReplaceDialog::HelpRequested);
    }
    buttons->addStretch();

    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(buttons);

    connect(findNext, &QPushButton::clicked, this, [this] { Report(FindFlag::FindNext); });
    if (replace) {
        connect(replaceOne, &QPushButton::clicked, this, [this] { Report(FindFlag::Replace); });
        connect(replaceAll, &QPushButton::clicked, this, [this] { Report(FindFlag::ReplaceAll); });
    }
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Find Next, Replace and Replace All stay disabled while the find text is empty; run once here
    // for the starting text and again on each edit; replaceOne is null in the Find dialog.
    auto enableButtons = [this] {
        const bool any = !findWhat->text().isEmpty();
        findNext->setEnabled(any);
        if (replaceOne != nullptr) {
            replaceOne->setEnabled(any);
            replaceAll->setEnabled(any);
        }
    };
    connect(findWhat, &QLineEdit::textChanged, this, enableButtons);
    enableButtons();
    // Selecting the starting text lets the first key press replace it.
    findWhat->selectAll();
    findWhat->setFocus();
}

// Rebuilt from the controls on each call: a Replace dialog with Match case ticked and no Help
// button gives MatchCase | Down.
std::uint32_t FindReplaceDialog::Flags() const {
    std::uint32_t flags = helpButton != nullptr ? FindFlag::ShowHelp : 0;
    if (wholeWord->isChecked()) {
        flags |= FindFlag::WholeWord;
    }
    if (matchCase->isChecked()) {
        flags |= FindFlag::MatchCase;
    }
    // The replace dialog has no direction: it always searches down.
    if (down == nullptr || down->isChecked()) {
        flags |= FindFlag::Down;
    }
    return flags;
}

// Both fields go back to Windows-1252; the Find dialog sends an empty replacement, and the pressed
// button's flag is added to the controls' flags.
void FindReplaceDialog::Report(std::uint32_t button) {
    const std::string find = platform::ToWin1252(findWhat->text());
    const std::string replacement =
        replaceWith != nullptr ? platform::ToWin1252(replaceWith->text()) : std::string();
    emit Notified(find, replacement, Flags() | button);
}

// Cancel, Escape and the close button all end here; `closed_` makes DialogTerm go out only once,
// and it goes before QDialog::done closes (and so deletes) the dialog.
void FindReplaceDialog::done(int result) {
    if (!closed_) {
        closed_ = true;
        Report(FindFlag::DialogTerm);
    }
    QDialog::done(result);
}

// A refused dialog is not kept by the slot; the one already open stays the slot's dialog.
bool FindDialogSlot::Take(FindReplaceDialog* dialog) {
    if (Open()) {
        return false;
    }
    dialog_ = dialog;
    return true;
}

} // namespace ombrix
