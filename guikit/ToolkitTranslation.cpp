// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers
#include "guikit/ToolkitTranslation.h"

#include "settings/DesktopLanguage.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>

namespace ombrix {

ToolkitTranslation::~ToolkitTranslation() {
    if (translator_)
        QCoreApplication::removeTranslator(translator_.get());
}

bool ToolkitTranslation::Follow(std::string_view languageFile) {
    const std::string locale = ToolkitLocaleForLanguageFile(languageFile);
    if (translator_ && locale == locale_)
        return true;
    if (translator_) {
        QCoreApplication::removeTranslator(translator_.get());
        translator_.reset();
        locale_.clear();
    }
    // English is what the toolkit is written in.
    if (locale.empty() || locale == "en")
        return false;
    auto translator = std::make_unique<QTranslator>();
    // "qt" pulls in qtbase and the other modules' files where they are installed.
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    const QLocale qtLocale(QString::fromStdString(locale));
    if (!translator->load(qtLocale, QStringLiteral("qt"), QStringLiteral("_"), folder) &&
        !translator->load(qtLocale, QStringLiteral("qtbase"), QStringLiteral("_"), folder))
        return false;
    QCoreApplication::installTranslator(translator.get());
    translator_ = std::move(translator);
    locale_ = locale;
    return true;
}

} // namespace ombrix
