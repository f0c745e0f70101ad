#pragma once
// What the ownership check lets through: constants (one with a dynamic
// initialiser), a logging category and a QObject class with its meta object.
#include <QObject>
#include <QString>
#include <QStringList>

namespace Planted {

extern const QStringList Names;
inline const QString Title = QStringLiteral("planted");

QString NameAt(int i);

class Ticker : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
signals:
    void ticked();
};

}  // namespace Planted
