#pragma once
// The panel that fills the "Phantom Banks" window: "PHANTOM BANKS" and
// "FACTORY BANKS" switch between the list of phantom banks and the list of
// the four factory banks, "EDIT" takes the selected program into the editor;
// below them a status line, the bank list and the 99 programs of the bank
// shown. The lists show the phantom banks through their item models; the
// panel keeps the lists' selections and the banks' selection the same.
#include <QLabel>
#include <QStringListModel>
#include <QTimer>
#include <QWidget>
#include <memory>

#include "model/CategoryNames.h"

class ProgramDrags;
class PhantomBankList;
class PhantomDrags;
class PhantomBankView;
class PhantomCommands;
class PhantomProgramList;
class PhantomProgramView;
class CommandButton;

class PhantomPanel final : public QWidget {
    Q_OBJECT
public:
    // The program list names categories from categories. With the drag broker
    // the program list drags and takes drops.
    PhantomPanel(PhantomCommands& commands, const CategoryLabels& categories, QWidget* parent = nullptr,
                 ProgramDrags* drags = nullptr);
    ~PhantomPanel() override;

    // Shows the phantom bank list (true) or the factory bank list.
    void SwitchPhan(bool active);
    // The category names handed in changed: the program list shows them.
    void ShowCategoryNames();
    // The program list's height for a panel height: whole rows of 22 below
    // its top at 180, 6 pixels kept free; no rows at all when none fits.
    static int ProgramListHeight(int panelHeight);
    void ResizeMe();

    PhantomBankView& BankList() { return *m_bankList; }
    PhantomBankView& FactoryList() { return *m_facList; }
    PhantomProgramView& ProgramList() { return *m_progList; }
    QLabel& Status() { return *m_stat; }
    CommandButton& Button(int i);  // 0 phantom, 1 factory, 2 edit

signals:
    void switched(bool active);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void showStatus(const QString& text);
    void fromBanks();
    void toBanks();

    PhantomCommands& m_commands;
    std::unique_ptr<PhantomDrags> m_drags;
    PhantomBankList* m_bankModel;
    PhantomProgramList* m_progModel;
    QStringListModel m_factoryNames;
    CommandButton* m_buttons[3];
    QLabel* m_stat;
    QLabel* m_labelB;
    QLabel* m_labelP;
    PhantomBankView* m_bankList;
    PhantomBankView* m_facList;
    PhantomProgramView* m_progList;
    QTimer m_statTimer;
    bool m_syncing = false;
};
