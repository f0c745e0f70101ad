#pragma once
// The "Bank Loader": the banks a file put into the staging banks, listed; one
// staged bank chosen as source and an instrument bank as destination, and
// SEND writes it there through the "Transmit" window; "Send to Oridinal
// Locations" writes every staged bank to its own number. The program list of
// the source bank offers, on a contextual click, to copy the selected
// programs to the library clipboard or to audition one in the edit buffer.
//
// The staging itself is the transfers' (the file loaders stage, then the
// window lists what Transfer::Transfers::TakeLoad hands it). Its File menu
// loads a sysex, program-bank or all-data file through the file layer,
// which stages it here; "Close" closes the window. The sizes and places
// below are those of the content under the menu bar.
#include <QMainWindow>
#include <QStandardItemModel>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>
#include <optional>

#include "transfer/Transfers.h"
#include "transfer/WindowParts.h"

class QLabel;
class QPushButton;
class QTreeWidget;
class DisplayTableView;
namespace Menus {
class BankLoaderMenuBar;
}

class BankLoaderWindow : public QMainWindow {
    Q_OBJECT
public:
    static constexpr QLatin1StringView EmptyRow{"          empty"};

    // What the File menu loads (each stages through the file layer, which
    // lists the banks here).
    struct FileLoads {
        std::function<void()> sysex;
        std::function<void()> programBank;
        std::function<void()> allData;
    };

    BankLoaderWindow(Transfer::Transfers& transfers, Transfer::BankWindowParts parts, FileLoads loads,
              QWidget* parent = nullptr);
    ~BankLoaderWindow() override;

    // Lists what the loaders staged (Transfer::StagedLoad).
    void ShowLoad(const Transfer::StagedLoad& load);
    void reset_ALL();
    void display_Content(qint64 bank);
    void button_Source(qint64 bank);
    void button_Destination(qint64 bank);
    void PushSend_Action();
    void Send_Bank(qint64 source, qint64 destination);
    void Send_All();
    void ResizeMe();

    // The context menu of the program list for the selected rows: its items
    // (empty: no menu; "" a separator), and what an item does.
    QStringList ContextItems() const;
    void ContextChosen(int item);
    // The staging bank whose programs are listed (the source), -1 none.
    qint64 ListedBank() const;

    qint64 source_Bank = -1;
    qint64 destin_Bank = -1;

    QLabel* StatC = nullptr;
    std::array<QPushButton*, 8> PushL{};
    std::array<QLabel*, 8> NoP{};
    std::array<QPushButton*, 8> PushA{};
    QTreeWidget* ContList = nullptr;
    DisplayTableView* LDbank = nullptr;
    QPushButton* PushSend = nullptr;
    QPushButton* PushAll = nullptr;
    QPushButton* ButClose = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QList<int> selectedRows() const;
    std::optional<ProgramImage> staged(qint64 bank, int slot) const;

    std::unique_ptr<Menus::BankLoaderMenuBar> m_bar;
    QWidget* m_body;  // the content under the menu bar
    Transfer::Transfers& m_transfers;
    Transfer::BankWindowParts m_parts;
    QStandardItemModel m_rows;
};
