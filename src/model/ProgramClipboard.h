#pragma once
// The program clipboard shared by the program lists: the programs last copied
// from a list, in the order they were copied. A copy replaces what it held; a
// paste reads it and leaves it as it was. Only whole programs are held.
#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>

#include "model/ProgramImage.h"

class ProgramClipboard : public QObject {
    Q_OBJECT
public:
    explicit ProgramClipboard(QObject* parent = nullptr) : QObject(parent) {}

    int Count() const { return int(m_programs.size()); }
    const QList<ProgramImage>& Programs() const { return m_programs; }
    void Set(QList<ProgramImage> programs);
    void Clear() { Set({}); }

    // Names the programs for a menu item, each name trimmed of blanks: empty
    // for an empty clipboard; with full false the first name; with full true
    // one name, two joined by " and ", more the first and the last joined by
    // " ... ".
    QString RangeString(bool full) const;

signals:
    void changed();

private:
    QList<ProgramImage> m_programs;
};
