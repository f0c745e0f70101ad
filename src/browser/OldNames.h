#pragma once
// The names the browser's parts had before they were named for their roles.
#include "browser/BankColumns.h"
#include "browser/BrowserPane.h"
#include "browser/CategoryBankView.h"
#include "browser/PlaylistPanel.h"

using BankLista_cont = BankColumns;    // the eight bank lists side by side
using CatBankCont = CategoryBankView;  // the category and bank view
using PRBK_cont = BrowserPane;         // the browser pane with its tabs
using PlayListCont = PlaylistPanel;    // the playlist panel
