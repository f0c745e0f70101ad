#pragma once
// The computer keyboard's player, the filter that hands it the keys typed in
// the windows, and the note sender of the piano windows, for one run: made by
// the start as a child of the composition root, over its MIDI service
// (installed there as the computer piano while it exists).
#include <QObject>
#include <memory>

class KeyNotes;
class KeyPiano;
class MidiService;
class QWidget;
namespace Model {
class NoteSender;
}

class PianoServices : public QObject {
    Q_OBJECT
public:
    PianoServices(MidiService& midi, QObject* parent);
    ~PianoServices() override;

    KeyPiano& Piano() { return *m_keys; }
    // The keys typed in the window play notes from now on, whichever of its
    // controls has the focus (but those a control keeps: a text field's
    // letters, a button's Return and Space, a list's arrows).
    void PlayKeysTypedIn(QWidget& window);
    Model::NoteSender& Notes() { return *m_notes; }

private:
    // A key press handed on by the windows' filter, to the player.
    void played(const QString& key);

    MidiService& m_midi;
    std::unique_ptr<KeyPiano> m_keys;
    std::unique_ptr<KeyNotes> m_typed;
    std::unique_ptr<Model::NoteSender> m_notes;
};
