#pragma once
// What the program model reports to the windows, as Qt signals of one object
// of the model's state (Model::State::Events()): messages
// for the user, the category chosen for the rename and write windows, the
// X/Y pads' layer-sync checks, the view mode of the program lists.
#include <QObject>
#include <QString>

class ModelEvents : public QObject {
    Q_OBJECT
public:
    ModelEvents();
    ~ModelEvents() override;
    ModelEvents(const ModelEvents&) = delete;
    ModelEvents& operator=(const ModelEvents&) = delete;

    // The events of the attached model state, or nullptr.
    static ModelEvents* Current();

    // Raises userMessage; false (and the empty seam logged) when nothing is
    // connected to it, so the message never vanishes unseen.
    bool Tell(const QString& text);

signals:
    // Something the user must be told (the application shows a message box).
    void userMessage(const QString& text);
    // The layer-sync check of every existing X/Y pad follows padLayerSync
    // (set without raising the pad's click event).
    void padSyncChecks(bool padLayerSync);
    // The program lists' view mode changed (BankNames::SetViewMode): the row
    // height is RowHeightOfMode(mode).
    void viewModeChanged(qint64 mode);
};
