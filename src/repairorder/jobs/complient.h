#pragma once
// The customer complaint code picker "Ügyfél hibajelentés kód": the catalogue of
// complaint codes as a tree, a search by words of the names, and the choice of one
// entry of the last level (the upper levels only group them).

#include "controls/zform.h"

#include <QString>

class QListWidget;
class QPlainTextEdit;
class QTreeWidget;
class QTreeWidgetItem;
class TZButton;

namespace qiro::repairorder {
// Whether a name matches the search memo: at least one non-blank line, and every
// non-blank line (trimmed) occurs in the name, compared in upper case.
bool ComplientNameMatches(const QString &searchMemo, const QString &name);
} // namespace qiro::repairorder

class Tcomplient_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tcomplient_frm(QWidget *owner = nullptr);
    ~Tcomplient_frm() override;

    QTreeWidget *grid = nullptr;
    QPlainTextEdit *e_search = nullptr;
    TZButton *btn_search = nullptr;
    QListWidget *grid_search = nullptr;
    TZButton *b_ok = nullptr;
    TZButton *b_close = nullptr;

    // The code to show at opening.
    QString startCode;
    // The current entry.
    int currentId = 0;
    QString CurrentCode() const;
    QString CurrentDescription() const;

    void FormCreate();
    void ZFormShow();
    void q_levelsAfterScroll();
    void btn_searchClick();
    void grid_searchDblClick();
    void gridDblClick();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QTreeWidgetItem *ItemOf(int complientId) const;
    bool m_shown = false;
};

// The picker: true when an entry was chosen; code (in: the code to show) and
// description receive the chosen entry's.
bool ChooseComplientCode(QString &code, QString &description);
