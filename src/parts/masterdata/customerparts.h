#pragma once
// Customers' own part numbers ("Vevők saját cikkszámai"): one number per customer and
// part, a number belonging to one part of its customer; the list by customer and part
// and the dialog that writes or moves a row.

#include "controls/zform.h"

#include <memory>

class QLineEdit;
class QPlainTextEdit;
class QToolButton;
class TDataSource;
class TZButton;
class TZComboEdit;
class TZcxGrid;
class TZcxGridDBTableView;
class TZRpcClientDBQuery;

struct TCustomerPartArgs
{
    int customerId = 0, articleId = 0;
    QString articleText, customerText;
    bool editable = true, searchOnShow = false;
};

class Tcus_art_frm : public TZForm
{
    Q_OBJECT
public:
    Tcus_art_frm(const TCustomerPartArgs &args, QWidget *owner = nullptr);
    ~Tcus_art_frm() override;

    TZComboEdit *ce_customer = nullptr;
    QLineEdit *ce_article = nullptr;
    QToolButton *ce_articleButton = nullptr;
    TZcxGrid *grid = nullptr;
    TZcxGridDBTableView *tv = nullptr;
    TZButton *b_search = nullptr, *b_new = nullptr, *b_mod = nullptr, *b_del = nullptr, *b_list = nullptr,
             *b_close = nullptr;
    TZRpcClientDBQuery *q_list() const { return m_list.get(); }

    void b_searchClick();
    void b_newClick();
    void b_modClick();
    void b_delClick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FormShow();
    void filterChanged();
    void updateButtons();

    TCustomerPartArgs m_args;
    std::unique_ptr<TZRpcClientDBQuery> m_list;
    std::unique_ptr<TDataSource> m_source;
    int m_customerId = 0, m_articleId = 0;
};

class Tcus_art_insupd_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tcus_art_insupd_frm(QWidget *owner = nullptr);

    TZComboEdit *ce_customer = nullptr;
    QPlainTextEdit *m_customer = nullptr;
    QLineEdit *ce_article = nullptr, *e_cus_part_number = nullptr;
    QToolButton *ce_articleButton = nullptr;
    TZButton *btn_Ok = nullptr, *btn_Cancel = nullptr;

    int customerId = 0, articleId = 0;
    // The row written: the pair it had (0, 0 for a new row).
    int storedCustomerId = 0, storedArticleId = 0;

    // The pair and number rules; false keeps the dialog open.
    bool CheckPair();
    void btn_OkClick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

// The list window; false without the right.
bool OpenCustomerPartData(const TCustomerPartArgs &args, QWidget *owner = nullptr);
// The dialog; true when written.
bool EditCustomerPart(int customerId, int articleId, const QString &articleText, const QString &partNumber,
                      bool customerEditable, bool articleEditable, QWidget *owner = nullptr);
