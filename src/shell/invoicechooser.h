#pragma once
// The invoice chooser of the global data module: the invoices of one partner and of
// the asked types, searchable by number, one or several chosen. The invoicing area's
// full invoice header search takes its place once it is there (a hook of the
// neighbour services).

#include "controls/zform.h"

#include <memory>

class QLineEdit;
class TDataSource;
class TZButton;
class TZcxGrid;
class TZcxGridDBTableView;
class TZRpcClientDBQuery;
struct TInvoiceSearchRequest;

class Tinvoice_choose_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tinvoice_choose_frm(TInvoiceSearchRequest &request, QWidget *owner = nullptr);
    ~Tinvoice_choose_frm() override;

    QLineEdit *ed_number = nullptr;
    TZButton *b_search = nullptr;
    TZcxGrid *grid = nullptr;
    TZcxGridDBTableView *tv = nullptr;
    TZButton *b_ok = nullptr;
    TZButton *b_cancel = nullptr;
    std::unique_ptr<TZRpcClientDBQuery> q_inv;

    // Lists the partner's invoices whose number begins with the search text.
    void b_searchClick();
    // The ids of the selected rows (the focused one when none is selected).
    QList<int> ChosenInvoices() const;

private:
    TInvoiceSearchRequest &m_request;
    std::unique_ptr<TDataSource> m_source;
};

// Opens the chooser modally over the active window; true when invoices were chosen
// (request.chosen holds them).
bool ShowInvoiceChooser(TInvoiceSearchRequest &request);
