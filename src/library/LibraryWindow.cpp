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
#include "library/LibraryGrid.h"
#include "model/ModelState.h"
#include "protocol/FileServices.h"
#include "protocol/ToolWindows.h"

LibraryWindow::LibraryWindow(Model::State& state, ToolWindows& windows, QWidget* parent)
    : QWidget(parent), m_state(state), m_windows(windows), m_library(state.Library()) {
    setWindowTitle(QStringLiteral("Program Library"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto* top = new QHBoxLayout;
    m_cats = new QComboBox(this);
    m_cats->setMaxVisibleItems(31);
    m_auto = new QCheckBox(QStringLiteral("Auto Audition"), this);
    auto* load = new QPushButton(QStringLiteral("Load..."), this);
    auto* save = new QPushButton(QStringLiteral("Save..."), this);
    auto* fresh = new QPushButton(QStringLiteral("New Library"), this);
    auto* search = new QPushButton(QStringLiteral("Search..."), this);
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

    fillCategories();
    connect(&m_library, &Library_Class::categoryChanged, this, &LibraryWindow::fillCategories);
    connect(&m_library, &Library_Class::namesChanged, this, &LibraryWindow::fillCategories);
    connect(&m_library, &Library_Class::currentChanged, this, [this](int cat) { m_cats->setCurrentIndex(cat); });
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
        for (const QString& path : paths) Drop_File_toLib(path);
    });
}

QString LibraryWindow::fun_getCatSizeString(qint64 cat) const {
    const qint64 n = m_library.getCatSize(cat);
    return n == 0 ? QStringLiteral("-") : QStringLiteral("(%1)").arg(n);
}

void LibraryWindow::fillCategories() {
    const QSignalBlocker quiet(m_cats);
    for (int c = 0; c < Library_Class::Categories; ++c) {
        const QString text = m_library.CatLabel(c) + QStringLiteral("   ") + fun_getCatSizeString(c);
        if (c < m_cats->count())
            m_cats->setItemText(c, text);
        else
            m_cats->addItem(text);
    }
    m_cats->setCurrentIndex(int(m_library.CurrentCat()));
}

bool LibraryWindow::LoadFile(const QString& path) {
    QString error;
    const QByteArray data = LibraryFile::Read(path, &error);
    if (data.isEmpty()) {
        FileServices::Tell(error.isEmpty() ? QStringLiteral("The file is empty.") : WholeFiles::Sentence(error));
        return false;
    }
    const LibraryFile::Loaded loaded = LibraryFile::Load(m_library, data);
    if (loaded.full) FileServices::Tell(LibraryFile::FullText);
    if (loaded.programs) return !loaded.full;
    // Not a library: the program dumps of a sysex file.
    return importDumps(data, true);
}

bool LibraryWindow::importDumps(const QByteArray& data, bool beepWhenNone) {
    const auto ask = [](const QString& question) {
        MessageBoxService* boxes = FileServices::Messages();
        return boxes ? boxes->ask(question, true, true, true) : 0;
    };
    switch (SysexImport::Load_To_PrgLibrary(m_library, data, ask)) {
    case SysexImport::Result::Added: return true;
    case SysexImport::Result::Full: FileServices::Tell(LibraryFile::FullText); return false;
    case SysexImport::Result::NoDumps:
        if (beepWhenNone) FileServices::Beep();
        return false;
    case SysexImport::Result::Cancelled: return false;
    }
    return false;
}

bool LibraryWindow::SaveFile(const QString& path) {
    QString error;
    switch (LibraryFile::Save(m_library, path, &error)) {
    case LibraryFile::Saved::Written: return true;
    case LibraryFile::Saved::Nothing: FileServices::Tell(LibraryFile::NothingText); return false;
    case LibraryFile::Saved::Failed:
        FileServices::Tell(QStringLiteral("The library could not be saved. ") + WholeFiles::Sentence(error));
        return false;
    }
    return false;
}

bool LibraryWindow::Drop_File_toLib(const QString& path) {
    if (path.isEmpty()) return false;
    QString error;
    const QByteArray data = LibraryFile::Read(path, &error);
    if (!error.isEmpty()) {
        FileServices::Tell(WholeFiles::Sentence(error));
        return false;
    }
    if (data.size() < Library_Class::ItemSize) return false;
    const LibraryFile::Loaded loaded = LibraryFile::Load(m_library, data);
    if (loaded.full) FileServices::Tell(LibraryFile::FullText);
    if (loaded.programs || loaded.full) return loaded.programs && !loaded.full;
    switch (SysexImport::Load_Program_Single_to_Lib(m_library, data)) {
    case SysexImport::Single::Added: return true;
    case SysexImport::Single::Full: FileServices::Tell(LibraryFile::FullText); return false;
    case SysexImport::Single::NotOne: break;
    }
    return importDumps(data, false);
}

void LibraryWindow::Load_LibraryPrg_As() {
    const QString path = FileServices::OpenPath(QStringLiteral("Load Rodazed 12 Program Library"),
                                                {FileTypes::Vx_Library, FileTypes::RawSysex}, {});
    if (!path.isEmpty()) LoadFile(path);
}

bool LibraryWindow::file_Save_Library_As() {
    if (!m_library.hasData()) {
        FileServices::Tell(LibraryFile::NothingText);
        return false;
    }
    const QString path =
        FileServices::SavePath(QStringLiteral("Save Rodazed 12 Program Library"), {FileTypes::Vx_Library}, {});
    return !path.isEmpty() && SaveFile(path);
}

void LibraryWindow::fun_New_Library() {
    if (m_library.hasData()) {
        MessageBoxService* boxes = FileServices::Messages();
        const int answer =
            boxes ? boxes->ask(QStringLiteral("Would you like to save changes to the library?"), true, true, true) : 0;
        // OK empties only once the library was written; Cancel never.
        if (answer == 0 || (answer == 1 && !file_Save_Library_As())) return;
    }
    m_library.ClearAll();
}
