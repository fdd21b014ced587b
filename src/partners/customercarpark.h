#pragma once
// The partner card's car park: "Autó park" keeps how many vehicles of which category,
// make and model year the partner runs (each row written at once through its editor,
// deleted and restored under its lock), and "Autó park (saját)" searches the vehicle
// register for the vehicles the partner keeps or owns and opens one in the register.

#include "partners/customerpages.h"

class TZComboEdit;
class TZEdit;
class TZMemo;
class TZRadioGroup;
class TZRpcClientDBSession;

class Tcus_car_park_insupd_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tcus_car_park_insupd_frm(QWidget *owner = nullptr);
    ~Tcus_car_park_insupd_frm() override;

    TZComboEdit *ce_category = nullptr, *ce_brand = nullptr;
    TZDateEdit *de_model_year = nullptr;
    TZCurrencyEdit *cue_quantity = nullptr;
    TZMemo *m_memo = nullptr;
    TZButton *btn_Ok = nullptr, *btn_Cancel = nullptr;
    QWidget *p_edit = nullptr;

    int rec_id = 0;
    int LangId = 1;
    // 0 new, 1 modify, 2 view.
    int edit_mode = 0;
    int CusId = 0;
    bool Saved = false;
    TZRpcClientDBSession *Session = nullptr;

    // The row's values into the fields; a model year of 0 leaves the year empty.
    void Fill(const QString &category, const QString &brand, const QString &memo, int categoryId, int brandId,
              int modelYear, double quantity);
    // Sets the caption and the view mode's look.
    void Prepare();
    void ce_categoryButtonClick();
    void ce_brandButtonClick();
    void btn_OkClick();
    // Checks the row and runs the insert or the update; false keeps the dialog open.
    bool write_data(bool insert);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

// Edits (mode 0 new, 1 modify) or shows (2) a car park row; true when it was saved,
// the row's id then in outId. No session means the application session.
bool EditCusCarPark(int id, int langId, int mode, const QString &category, const QString &brand,
                    const QString &memo, int cusId, int categoryId, int brandId, int modelYear, double quantity,
                    int &outId, TZRpcClientDBSession *session = nullptr, QWidget *owner = nullptr);

class TCusCarParkPage : public TCusCardPage
{
    Q_OBJECT
public:
    explicit TCusCarParkPage(QWidget *parent = nullptr);
    ~TCusCarParkPage() override;
    void Load(const qiro::partners::TCardPageContext &context, bool force = false) override;

    TZcxGridDBTableView *tv_car_park = nullptr;
    TZButton *b_car_park_insert = nullptr, *b_car_park_update = nullptr, *b_car_park_delete = nullptr,
             *b_car_park_show = nullptr, *b_car_park_log = nullptr;
    TZCheckBox *cb_car_park_include_deleted = nullptr;
    TZRpcClientDBQuery *q_car_park() const { return m_query.get(); }
    // The card's caption (the lock's text).
    QString CardCaption;

    void LoadCarPark(bool force, int positionOn = 0);
    void SetButtons();
    void b_car_park_insertClick(bool modify);
    void b_car_park_showClick();
    void b_car_park_deleteClick();
    void b_car_park_logClick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QVariant rowValue(const char *field) const;
    std::unique_ptr<TZRpcClientDBQuery> m_query;
    std::unique_ptr<TDataSource> m_source;
    int m_loadedFor = -1;
};

class TCusCarParkOwnPage : public TCusCardPage
{
    Q_OBJECT
public:
    explicit TCusCarParkOwnPage(QWidget *parent = nullptr);
    ~TCusCarParkOwnPage() override;
    void Load(const qiro::partners::TCardPageContext &context, bool force = false) override;

    TZEdit *e_car_park_own_registration_number = nullptr;
    TZComboEdit *ce_car_park_own_model = nullptr;
    TZRadioGroup *rg_car_park_own = nullptr;
    TZButton *b_car_park_own_search = nullptr, *b_car_park_own_show = nullptr;
    TZcxGridDBTableView *tv_car_park_own = nullptr;
    TZRpcClientDBQuery *q_car_park_own() const { return m_query.get(); }

    void CloseOwnVehicleSearch();
    void b_car_park_own_searchClick();
    void b_car_park_own_showClick();
    void ce_car_park_own_modelButtonClick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void openSearch();
    std::unique_ptr<TZRpcClientDBQuery> m_query;
    std::unique_ptr<TDataSource> m_source;
};
