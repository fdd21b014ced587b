#pragma once
// The manufacturer's WLTP data: the catalogue window (also a chooser of one catalogue)
// and the emission window of one catalogue and its features.

#include "controls/zform.h"

#include <memory>

class QLabel;
class TDataSource;
class TZButton;
class TZComboEdit;
class TZEdit;
class TZMemTable;
class TZcxGrid;
class TZcxGridDBTableView;

class Tfrm_ford_wltp_catalog : public TZForm
{
    Q_OBJECT
public:
    explicit Tfrm_ford_wltp_catalog(QWidget *owner);
    ~Tfrm_ford_wltp_catalog() override;

    QLabel *lb_year = nullptr, *lb_nameplate = nullptr, *lb_country = nullptr;
    TZEdit *eb_marketingModelYear = nullptr, *eb_nameplate = nullptr, *eb_countryCode = nullptr;
    TZButton *b_search = nullptr, *b_print = nullptr, *b_export = nullptr, *b_close = nullptr, *b_choose = nullptr;
    TZcxGrid *grid = nullptr;
    TZcxGridDBTableView *tv = nullptr;
    std::unique_ptr<TZMemTable> mdCatalog;
    std::unique_ptr<TDataSource> dsCatalog;
    // The current row's catalogue id, engineering market, model year, nameplate, sales market.
    QString SelCatalogId, SelSpecMarket, SelModelYear, SelNameplate, SelSalesMarket;

    void Search();

private:
    void TakeSelection();
    QString Subtitle() const;
    bool m_filling = false;
};

class Tfrm_ford_wltp_emission : public TZForm
{
    Q_OBJECT
public:
    explicit Tfrm_ford_wltp_emission(QWidget *owner);
    ~Tfrm_ford_wltp_emission() override;

    QLabel *lb_catalog = nullptr, *lb_features = nullptr, *lb_year = nullptr, *lb_nameplate = nullptr,
           *lb_country = nullptr;
    TZComboEdit *eb_catalogId = nullptr;
    TZEdit *eb_features = nullptr, *eb_year = nullptr, *eb_nameplate = nullptr, *eb_country = nullptr;
    TZButton *b_search = nullptr, *b_print = nullptr, *b_export = nullptr, *b_close = nullptr;
    TZcxGrid *grid = nullptr;
    TZcxGridDBTableView *tv = nullptr;
    std::unique_ptr<TZMemTable> mdEmission;
    std::unique_ptr<TDataSource> dsEmission;

    void Search();
    void ChooseCatalog();

private:
    QString Subtitle() const;
};

namespace qiro::ford {
void OpenFordWltpCatalog();
void OpenFordWltpEmission();
// The chosen catalogue's id, engineering market, model year, nameplate and sales market.
bool ChooseFordWltpCatalog(QString &catalogId, QString &features, QString &modelYear, QString &nameplate,
                           QString &countryCode);
// Keeps the deal's WLTP values with a print-history entry: the deal's catalogue and
// feature codes are read from the server and the emissions fetched without a window
// being shown; a deal without either keeps none.
void WriteFordWltpForPrint(const QString &basicDataId, int printHistId);
void RegisterFordWltp();
} // namespace qiro::ford
