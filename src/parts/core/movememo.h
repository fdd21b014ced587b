#pragma once
// The memo of one stock move on the part data page: one line per detail the move has,
// each a label, ": " and the value, in a fixed order; price lines only for users who see
// purchase prices.

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariantMap>

struct TMoveMemoInput
{
    // The move's details by upper-case field name (the move_list row).
    QVariantMap details;
    // The move's quantity and handling user of the move list row.
    double quantity = 0;
    QString moveUser;
    bool canViewPrices = false;
    // The reference list: voucher number and certified price.
    QList<QPair<QString, QString>> references;
};

// The lines as (label text id, value); the window puts each label's text before ": ".
QList<QPair<int, QString>> MoveMemoLines(const TMoveMemoInput &input);
