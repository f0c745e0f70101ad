#pragma once
// The lists of the "Phantom Banks" window as item models over the phantom
// banks (phantom/PhantomBanks.h): the bank list and the program list of the
// bank shown. Each row's texts are roles; the window's delegates paint them.
// Editing a name cell renames the bank or the program through the store. The
// program list names categories from the names handed in, read at each
// question, so a renamed category shows at the next paint.
#include <QAbstractListModel>

#include "model/CategoryNames.h"

class PhantomBanks;

namespace PhantomRoles {
enum : int {
    Number = Qt::UserRole + 1,  // the row's number text ("3." or "3")
    Category,                   // the program's category name
    Whole,                      // the program holds a whole image
};
}

class PhantomBankList final : public QAbstractListModel {
    Q_OBJECT
public:
    explicit PhantomBankList(PhantomBanks& banks, QObject* parent = nullptr);
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    PhantomBanks& m_banks;
    int m_rows = 0;
};

class PhantomProgramList final : public QAbstractListModel {
    Q_OBJECT
public:
    PhantomProgramList(PhantomBanks& banks, const CategoryLabels& names, QObject* parent = nullptr);
    // The names changed: every row's category is told changed.
    void CategoryNamesChanged();
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    PhantomBanks& m_banks;
    const CategoryLabels& m_names;
};
