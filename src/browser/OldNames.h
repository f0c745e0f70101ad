#pragma once
// The names the browser's parts had before they were named for their roles.
class BankColumns;
class CategoryBankView;
class BrowserPane;
class PlaylistPanel;

using BankLista_cont = BankColumns;    // the eight bank lists side by side
using CatBankCont = CategoryBankView;  // the category and bank view
using PRBK_cont = BrowserPane;         // the browser pane with its tabs
using PlayListCont = PlaylistPanel;    // the playlist panel
