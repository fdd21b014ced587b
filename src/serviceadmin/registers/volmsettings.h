#pragma once
// The mobility module's settings of a site (`Tdefault_settings_frm`, "VOLM
// alapbeállítások"): the hours offered for appointments, the booking horizon and the
// colours the advance-booking search marks appointments in; and the edit of one mobility
// service (`Tvolm_mobilities_insupd_frm`).

#include "controls/zform.h"

#include <QColor>
#include <QPushButton>
#include <QVariant>

#include <array>
#include <memory>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QTimeEdit;
class TZCustomNumEdit;
class TZDBLookupComboBox;
class TZRpcClientDBDataset;

// A colour setting: the button shows the colour; a click offers the colour dialog.
class TVolmColorEdit : public QPushButton
{
    Q_OBJECT
public:
    explicit TVolmColorEdit(QWidget *parent = nullptr);
    QColor Color() const { return m_color; }
    void SetColor(const QColor &color);

private:
    QColor m_color;
};

class Tdefault_settings_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tdefault_settings_frm(QWidget *owner = nullptr);
    ~Tdefault_settings_frm() override;

    TZDBLookupComboBox *dbs_site = nullptr;
    QTimeEdit *dtp_wt_start = nullptr, *dtp_wt_stop = nullptr;
    TZCustomNumEdit *time_employment = nullptr, *next_working_day = nullptr, *last_working_day = nullptr;
    TVolmColorEdit *color_open_appointment = nullptr, *color_canceled_appointment = nullptr,
                   *color_classified_appointment = nullptr, *color_reopened_appointment = nullptr;
    QCheckBox *cb_differens_day = nullptr;
    QGroupBox *gb_days = nullptr;
    // Monday to Saturday.
    std::array<QTimeEdit *, 6> day_start{}, day_stop{};
    QPushButton *b_ok = nullptr, *b_cancel = nullptr;

    TZRpcClientDBDataset *qry_volm_category() const { return m_settings.get(); }
    // The settings of the site as the server keeps them, into the controls.
    void LoadSite(int siteId);
    // The document written by OK.
    QVariantMap SettingsDocument() const;
    void b_okClick();

private:
    std::unique_ptr<TZRpcClientDBDataset> m_settings;
    bool m_binding = false;
};

void ShowVolmDefaultSettings(QWidget *owner = nullptr);

class Tvolm_mobilities_insupd_frm : public TZForm
{
    Q_OBJECT
public:
    Tvolm_mobilities_insupd_frm(const QString &id, QWidget *owner = nullptr);
    ~Tvolm_mobilities_insupd_frm() override;

    TZDBLookupComboBox *dbc_category = nullptr;
    QLineEdit *e_title = nullptr, *e_description = nullptr;
    TZCustomNumEdit *e_priority = nullptr;
    QPushButton *b_ok = nullptr, *b_cancel = nullptr;

    TZRpcClientDBDataset *qry_volm_category() const { return m_services.get(); }
    bool Written() const { return m_written; }
    void b_okClick();

private:
    QString m_id;
    bool m_written = false;
    std::unique_ptr<TZRpcClientDBDataset> m_services;
};

// New (empty id) or changed mobility service; true when it was written.
bool EditVolmMobility(const QString &id, const QString &title, const QString &description, const QString &category,
                      const QVariant &priority, QWidget *owner = nullptr);
