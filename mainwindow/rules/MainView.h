// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#pragma once
// The main window's controls as the rules see them, one small interface per
// group; a rule that needs one group takes that interface alone. Setting a
// control here never runs that control's handler.

#include "mainwindow/rules/FormatControlsView.h"
#include "mainwindow/rules/MainListView.h"
#include "mainwindow/rules/MainWindowView.h"
#include "mainwindow/rules/OptionsMenuView.h"
#include "mainwindow/rules/ValueFieldsView.h"

namespace ombrix {

class MainView : public MainWindowView,
                 public MainListView,
                 public ValueFieldsView,
                 public FormatControlsView,
                 public OptionsMenuView {};

} // namespace ombrix
