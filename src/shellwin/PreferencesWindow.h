#pragma once
// The "Preferences" window: the wheel direction, the knob drag mode and the
// start/stop command mode in three combo boxes. A pick changes the
// preference at once; closing the window ("OK" or the close button) writes
// "zu12rf.ini". One exists at a time; closing destroys it. It shows and sets
// the preferences it is given (the run's, from the composition root).
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QWidget>
#include <array>
#include <functional>

#include "core/CoreState.h"

class PreferencesWindow : public QWidget {
    Q_OBJECT
public:
    // What writes the preferences file at closing (false: it failed).
    using Save = std::function<bool(const Core::State::Preferences&)>;
    // The window, made over `prefs` when none exists.
    static PreferencesWindow* Instance(Core::State::Preferences& prefs, Save save);
    static PreferencesWindow* Existing();

    QTabWidget* TabPanel1 = nullptr;
    std::array<QLabel*, 2> ST{};            // ST 4 and ST 5
    std::array<QComboBox*, 3> ECcom{};
    QPushButton* PushButton1 = nullptr;

    // The boxes show the preferences in memory.
    void Event_Activate();
    void ECcom_Change(int box);

signals:
    // After the preferences file was written at closing (false: it failed).
    void saved(bool ok);

protected:
    bool event(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    PreferencesWindow(Core::State::Preferences& prefs, Save save);
    Core::State::Preferences& m_prefs;
    Save m_save;
    bool m_showing = false;  // the boxes are being set by Event_Activate
};
