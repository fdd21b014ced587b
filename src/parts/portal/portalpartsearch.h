#pragma once
// The importer portal's part search ("Hľadanie ND") and part data ("Detail náhradného
// dielu") windows: the importer's catalogue searched by number and group, a part's
// replacements and sales history. In choose mode the portal order takes the chosen part's
// values; in browse mode the windows only show.

#include "controls/zform.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TDataSource;
class TZcxGrid;
class TZcxGridDBTableView;
class TZRpcClientDBDataset;

namespace qiro::masterdata {
struct TRegisterColumn;
}

// A column of the portal's lists: the field in capitals, a caption in the current language,
// money columns in the amount format, a check box for "y".
qiro::masterdata::TRegisterColumn PortalColumn(const char *field, const char *caption, bool money = false,
                                               bool visible = true, bool check = false);

// What the chosen portal part brings into an order item.
struct TPortalPartChoice
{
    QString number, name, hospice, replacement, euroCode;
    double freeStock = 0, exchangeQuantity = 0, retailNet = 0, retailGross = 0, dealerVoc = 0, dealerPrice = 0,
           packageSize = 0, exchangeSurcharge = 0;
};

class Tyrc_article_search_frm : public TZForm
{
    Q_OBJECT
public:
    Tyrc_article_search_frm(const QString &number, bool browse, QWidget *owner = nullptr);
    ~Tyrc_article_search_frm() override;

    QLineEdit *e_artnumber = nullptr;
    QComboBox *cb_artgroup = nullptr;
    QCheckBox *chk_prices = nullptr;
    TZcxGrid *grid = nullptr;
    TZcxGridDBTableView *tv = nullptr;
    QPushButton *b_search = nullptr, *b_details = nullptr, *b_ok = nullptr, *b_close = nullptr;

    // Searches when the number has 4 characters or more.
    void SearchPortalParts(bool withWait);
    int RowCount() const;
    // The current row's part id and values.
    int TakeRow(TPortalPartChoice &choice) const;
    void b_detailsClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void criteriaChanged();
    void pricesToggled();
    QVariant rowValue(int row, const char *field) const;

    std::unique_ptr<TZRpcClientDBDataset> m_rows;
    std::unique_ptr<TDataSource> m_source;
    bool m_browse = false, m_loading = false;
};

class Tyrc_articledatas_frm : public TZForm
{
    Q_OBJECT
public:
    Tyrc_articledatas_frm(int partId, const QString &number, QWidget *owner = nullptr);
    ~Tyrc_articledatas_frm() override;

    QLabel *l_number = nullptr, *l_name = nullptr, *l_group = nullptr, *l_free = nullptr, *l_all = nullptr,
           *l_retail_net = nullptr, *l_retail_gross = nullptr, *l_voc = nullptr, *l_dealer = nullptr,
           *l_hospice = nullptr, *l_voc_caption = nullptr, *l_dealer_caption = nullptr;
    QCheckBox *chk_prices = nullptr;
    TZcxGridDBTableView *tv_repl = nullptr, *tv_history = nullptr;
    QGroupBox *p_history = nullptr;
    QPushButton *b_history = nullptr, *b_close = nullptr;

    void b_historyClick();
    // Out: the replacement the user double-clicked.
    int chosenId = 0;
    QString chosenNumber, chosenName;

private:
    void pricesToggled();

    int m_partId = 0;
    std::unique_ptr<TZRpcClientDBDataset> m_repl, m_history;
    std::unique_ptr<TDataSource> m_replSource, m_historySource;
};

// The portal part chosen for the number (in and out); its id, 0 when none was chosen.
int ChoosePortalPart(QString &number, bool browse, TPortalPartChoice *choice = nullptr);
// The part data window; the replacement double-clicked there (id 0 when none).
int ShowPortalPartData(int partId, const QString &number, QString &chosenNumber, QString &chosenName);
// "Cikk kartonok": the portal's parts browsed.
void BrowsePortalParts();
