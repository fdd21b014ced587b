#pragma once
// The part number of a factory number (F8 in the part search): a part whose factory
// number it is, else the default supplier's price-list reference, else a list of the
// candidates whose numbers start with the text.

#include "controls/zform.h"

#include <QString>

#include <memory>

class QLabel;
class QWidget;
class TDataSource;
class TZButton;
class TZEdit;
class TZRpcClientDBQuery;
class TZcxGridDBTableView;

class Tmotorcraft_search_frm : public TZForm
{
    Q_OBJECT
public:
    Tmotorcraft_search_frm(int supplierId, int mode, QWidget *owner = nullptr);
    ~Tmotorcraft_search_frm() override;

    QWidget *searchpanel = nullptr, *resultpanel = nullptr;
    QLabel *l_prompt = nullptr;
    TZEdit *e_search = nullptr;
    TZButton *b_search = nullptr, *b_cancel = nullptr;
    TZcxGridDBTableView *resultgrid = nullptr;

    TZRpcClientDBQuery *q_artother() const { return m_query.get(); }
    bool ListShown() const { return m_listShown; }
    QString ResultNumber() const { return m_result; }
    bool FromList() const { return m_fromList; }

    void b_searchClick();

private:
    // Runs the query; the number of rows.
    int open(const QString &sql);
    void foundduplicates();
    void textChanged();

    std::unique_ptr<TZRpcClientDBQuery> m_query;
    std::unique_ptr<TDataSource> m_source;
    int m_supplierId = 0, m_mode = 1;
    bool m_listShown = false, m_fromList = false;
    QString m_result;
};

// Opens the dialog; true when a number was chosen (number and fromList set).
bool ChooseOtherPartNumber(QString &number, bool &fromList, int supplierId, int mode, QWidget *owner = nullptr);
