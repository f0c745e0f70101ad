#pragma once
// "Save As SysEx File": chosen banks of the program store written as one raw
// sysex file of program dumps (each bank's 99 programs, banks in ascending
// order), the file the Bank Loader stages again. A pressed bank button shows
// that bank's programs; a contextual click on them copies the selected ones
// to the library clipboard or auditions one in the edit buffer.
//
// "Save Selected Banks": without a bank "No Banks selected!" and the window
// closes; a save or a cancelled dialog closes it; a failed write (told by the
// file layer) leaves it open with its banks pressed.
//
// Its File menu holds "Quit", which closes only this window while it is in
// front. Sizes and places are those of the content under the menu bar.
#include <QMainWindow>
#include <QStandardItemModel>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>
#include <optional>

#include "model/ProgramImage.h"
#include "transfer/WindowParts.h"

class QPushButton;
class DisplayTableView;
class ProgramStore;
class ProgramStore;
namespace Menus {
class SysexSaverMenuBar;
}

class SysexSaverWindow : public QMainWindow {
    Q_OBJECT
public:
    // Writes the bytes through the file layer's save dialog: true once
    // written; `chosen` tells whether a file was picked at all.
    using Save = std::function<bool(const QByteArray& bytes, bool& chosen)>;
    static constexpr QLatin1StringView NoBanksText{"No Banks selected!"};

    // The store's banks are saved; the context menu copies to the clipboard
    // or sends to the edit buffer through the senders.
    SysexSaverWindow(const ProgramStore& store, Transfer::BankWindowParts parts, Save save, QWidget* parent = nullptr);
    ~SysexSaverWindow() override;

    void ShowMe();
    void reset_ALL();
    void button_Source(qint64 bank);
    void ButClose_Action();
    // The banks pressed, in order.
    QList<qint64> Chosen() const;
    // The context menu for the selected rows (empty: no menu; "" a
    // separator) and what an item does, for the bank the list shows.
    QStringList ContextItems() const;
    void ContextChosen(int item);

    std::array<QPushButton*, 8> PushL{};
    DisplayTableView* LDbank = nullptr;
    QPushButton* ButClose = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QList<int> selectedRows() const;
    void display_Content(qint64 bank);

    std::unique_ptr<Menus::SysexSaverMenuBar> m_bar;
    const ProgramStore& m_store;
    Transfer::BankWindowParts m_parts;
    Save m_save;
    std::optional<ProgramImage> held(int row) const;

    QStandardItemModel m_rows;
    qint64 m_listed = -1;                         // the bank the list shows
    std::array<std::optional<ProgramImage>, 99> m_held;  // its programs as listed
};
