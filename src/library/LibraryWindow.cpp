/*
 * Builds the library window and ties its controls to the shared library. The combo box and the
 * library keep each other in step: a choice by the user sets the current category, and the
 * library's signals bring the index and the texts back. Loading, saving, importing and clearing
 * are handed on to LibraryCommands with this window's library.
 */
#include "library/LibraryWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/R12_FileTypes.h"
#include "core/WholeFiles.h"
#include "files/LibraryFile.h"
#include "files/SysexImport.h"
#include "library/LibraryCommands.h"
#include "library/LibraryGrid.h"
#include "model/ModelState.h"
#include "protocol/FileServices.h"
#include "protocol/ToolWindows.h"

LibraryWindow::LibraryWindow(Model::State& state, ToolWindows& windows, QWidget* parent)
    : QWidget(parent), m_state(state), m_windows(windows), m_library(state.Library()) {
    setWindowTitle(QStringLiteral("Program Library"));
    // Closing deletes the window, so a pointer to it must not be used after that.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* top = new QHBoxLayout;
    m_cats = new QComboBox(this);
    m_cats->setMaxVisibleItems(31);
    m_auto = new QCheckBox(QStringLiteral("Auto Audition"), this);
    auto* load = new QPushButton(QStringLiteral("Load..."), this);
    auto* save = new QPushButton(QStringLiteral("Save..."), this);
    auto* fresh = new QPushButton(QStringLiteral("New Library"), this);
    auto* search = new QPushButton(QStringLiteral("Search..."), this);
    // The button is dead from the start when no search window is registered.
    search->setEnabled(m_windows.Exists(Tool::LibrarySearch));
    top->addWidget(m_cats, 1);
    top->addWidget(m_auto);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(load);
    buttons->addWidget(save);
    buttons->addWidget(fresh);
    buttons->addStretch(1);
    buttons->addWidget(search);
    m_grid = new ListBox_ProgLib_Class(m_state, m_windows, this);
    m_grid->SetRowHeight(m_state.Run.RowsHeight);
    auto* column = new QVBoxLayout(this);
    column->addLayout(top);
    column->addLayout(buttons);
    column->addWidget(m_grid, 1);
    resize(420, 640);

    // The combo needs its entries before the signals below can set an index in it.
    fillCategories();
    // Each entry holds a name and a count, so both a change of items and a change of names rebuild
    // the texts.
    connect(&m_library, &Library_Class::categoryChanged, this, &LibraryWindow::fillCategories);
    connect(&m_library, &Library_Class::namesChanged, this, &LibraryWindow::fillCategories);
    connect(&m_library, &Library_Class::currentChanged, this, [this](int cat) { m_cats->setCurrentIndex(cat); });
    // The activated signal comes from the user's choice only, so the setCurrentIndex calls in this
    // class do not lead back here.
    connect(m_cats, &QComboBox::activated, this, [this](int cat) {
        m_library.SetCurrentCat(cat);
        m_grid->scrollToTop();
    });
    connect(m_auto, &QCheckBox::toggled, m_grid, &ListBox_ProgLib_Class::SetAutoAudition);
    connect(load, &QPushButton::clicked, this, &LibraryWindow::Load_LibraryPrg_As);
    connect(save, &QPushButton::clicked, this, &LibraryWindow::file_Save_Library_As);
    connect(fresh, &QPushButton::clicked, this, &LibraryWindow::fun_New_Library);
    connect(search, &QPushButton::clicked, this, [this] { m_windows.Open(Tool::LibrarySearch); });
    connect(m_grid, &ListBox_ProgLib_Class::FilesDropped, this, [this](const QStringList& paths) {
        // Each path is tried by itself; one that adds nothing does not stop the rest.
        for (const QString& path : paths) Drop_File_toLib(path);
    });
}

QString LibraryWindow::fun_getCatSizeString(qint64 cat) const {
    const qint64 n = m_library.getCatSize(cat);
    return n == 0 ? QStringLiteral("-") : QStringLiteral("(%1)").arg(n);
}

void LibraryWindow::fillCategories() {
    // Adding the first entry and setting the index would otherwise send out index changes in the
    // middle of the refill.
    const QSignalBlocker quiet(m_cats);
    for (int c = 0; c < Library_Class::Categories; ++c) {
        const QString text = m_library.CatLabel(c) + QStringLiteral("   ") + fun_getCatSizeString(c);
        // Entries are made on the first call and only reworded later. Entry c stays category c,
        // which is why the combo's index can be used as the category number.
        if (c < m_cats->count())
            m_cats->setItemText(c, text);
        else
            m_cats->addItem(text);
    }
    m_cats->setCurrentIndex(int(m_library.CurrentCat()));
}

bool LibraryWindow::LoadFile(const QString& path) { return LibraryCommands::LoadFile(m_library, path); }

bool LibraryWindow::SaveFile(const QString& path) { return LibraryCommands::SaveFile(m_library, path); }

bool LibraryWindow::Drop_File_toLib(const QString& path) { return LibraryCommands::Drop_File_toLib(m_library, path); }

void LibraryWindow::Load_LibraryPrg_As() { LibraryCommands::Load_LibraryPrg_As(m_library); }

bool LibraryWindow::file_Save_Library_As() { return LibraryCommands::file_Save_Library_As(m_library); }

void LibraryWindow::fun_New_Library() { LibraryCommands::fun_New_Library(m_library); }
