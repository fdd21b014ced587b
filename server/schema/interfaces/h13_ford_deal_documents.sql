-- Deal documents made from templates: the lines a print keeps (options "S"/"E",
-- accessories "A" with their invoicing kind, discount items "D"), the WLTP values kept
-- with a print of a Ford deal, and the deal's WLTP catalogue and feature codes.
CREATE TABLE ncar_print_hist_line (
    print_hist_id INTEGER NOT NULL,
    list_kind     VARCHAR2(1) NOT NULL,
    line_no       INTEGER NOT NULL,
    name          VARCHAR2(255),
    code          VARCHAR2(40),
    acc_kind      VARCHAR2(1),
    discount      NUMBER,
    price_ne      NUMBER,
    price_br      NUMBER
);
CREATE INDEX ncar_print_hist_line_hist ON ncar_print_hist_line (print_hist_id, list_kind, line_no);

CREATE TABLE ncar_print_hist_wltp (
    print_hist_id        INTEGER PRIMARY KEY,
    nedc_co2_combined    NUMBER,
    nedc_co2_urban       NUMBER,
    nedc_co2_extra_urban NUMBER,
    wltp_fe_overall      NUMBER,
    wltp_fe_low          NUMBER,
    wltp_fe_medium       NUMBER,
    wltp_fe_high         NUMBER,
    wltp_fe_extra_high   NUMBER,
    wltp_co2_overall     NUMBER,
    wltp_co2_low         NUMBER,
    wltp_co2_medium      NUMBER,
    wltp_co2_high        NUMBER,
    wltp_co2_extra_high  NUMBER
);

CREATE TABLE ncar_wltp_wers (
    basic_data_id VARCHAR2(40) PRIMARY KEY,
    cat_id        VARCHAR2(60),
    wers          VARCHAR2(2000)
);
-- The contracted Ford demo deal's catalogue and feature codes.
INSERT INTO ncar_wltp_wers (basic_data_id, cat_id, wers) VALUES ('16004', 'WAEAA-KUGA-2025', 'HU');

INSERT INTO system_params (code, params_type, flag, num_value, str_value, description) VALUES
    ('ford_wltp_get_data_for_ncar_bid', 'F', NULL, NULL, NULL, 'Ford WLTP értékek rögzítése a bizonylat nyomtatásakor'),
    ('ncar_dot_sheet_use_range', 'F', NULL, NULL, NULL, 'Új autó táblázat sablonok tartományba írva'),
    ('ncar_dot_accessories_sorting', 'S', NULL, NULL, NULL, 'Új autó sablonok tartozéklistájának rendezése'),
    ('use_old_ucar_dot_fields', 'F', NULL, NULL, NULL, 'Régi használt autó sablon mezők kitöltése');
