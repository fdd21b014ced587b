#pragma once
// "Automatikus könyvelés feltételei": per document kind and direction, which accounting
// titles are posted automatically; seven check lists on four pages, each saved on its own.

#include "controls/zform.h"

#include <QList>

class QListWidget;
class QTabWidget;
class TZButton;
class TZCheckBox;

class Tfrm_aut_booking : public TZForm
{
    Q_OBJECT
public:
    explicit Tfrm_aut_booking(QWidget *owner = nullptr);

    // One list of titles: its kind and direction (empty: none sent), its select-all box
    // and its "Rendben".
    struct TitleList
    {
        QString type, direction;
        QListWidget *list = nullptr;
        TZCheckBox *all = nullptr;
        TZButton *ok = nullptr;
    };
    void Load(TitleList &list);
    // Writes every title of the list with its check state.
    void Save(const TitleList &list);

    QTabWidget *pages = nullptr;
    QList<TitleList> lists;
};

void ShowAutomaticBooking(QWidget *owner = nullptr);
