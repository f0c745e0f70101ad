#include "controls/ListFocus.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QItemSelectionModel>
#include <QSignalBlocker>

namespace {

class FocusKeeper final : public QObject {
public:
    explicit FocusKeeper(QAbstractItemView& view) : QObject(&view), m_view(view) { view.installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != &m_view || event->type() != QEvent::FocusIn) return false;
        QItemSelectionModel* rows = m_view.selectionModel();
        if (!rows || rows->currentIndex().isValid()) return false;
        // The view takes the focus as it always does, its selection model
        // silent meanwhile; the row it made current is taken back before
        // anyone hears of it.
        const QSignalBlocker quiet(rows);
        static_cast<QObject&>(m_view).event(event);
        rows->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
        return true;
    }

private:
    QAbstractItemView& m_view;
};

}  // namespace

namespace ListFocus {

void Keep(QAbstractItemView& view) {
    view.setTabKeyNavigation(false);
    new FocusKeeper(view);
}

}  // namespace ListFocus
