-- The excise export records of the stock vouchers that moved excise goods: each record is
-- exported once into a ".csx" file of the file store's "kompakt_zoll" folder, which the
-- client copies into the folder of kompakt_zoll_export_dir.
CREATE TABLE kompakt_zoll_log (
    kompakt_zoll_log_id INTEGER PRIMARY KEY,
    v_number            VARCHAR2(40) NOT NULL,
    exp_type            VARCHAR2(60),
    voucher_date        DATE NOT NULL,
    quantity            NUMBER,
    art_number          VARCHAR2(40),
    art_name            VARCHAR2(200),
    is_exp              VARCHAR2(1),
    file_name           VARCHAR2(200),
    exp_date            DATE
);

INSERT OR IGNORE INTO system_params (param_id, ref_id, code, params_type, flag, num_value, str_value, description)
VALUES (36100, 100, 'kompakt_zoll_export_dir', 'S', NULL, NULL, '/tmp', 'Kompakt Zoll interfész export mappája');

-- Two vouchers of this month still to be exported and one exported last month.
INSERT INTO kompakt_zoll_log (kompakt_zoll_log_id, v_number, exp_type, voucher_date, quantity, art_number, art_name,
                              is_exp, file_name, exp_date) VALUES
    (36001, 'BEV-2026-000412', 'Bevételezés', date('now', 'start of month', '+1 days'), 24, 'MOTUL-8100-5W30',
     'Motul 8100 X-clean 5W30 motorolaj 1 l', NULL, NULL, NULL),
    (36002, 'KIA-2026-001187', 'Kiadás', date('now', 'start of month', '+3 days'), 6, 'CASTROL-EDGE-5W30',
     'Castrol Edge 5W30 motorolaj 4 l', NULL, NULL, NULL),
    (36003, 'BEV-2026-000377', 'Bevételezés', date('now', 'start of month', '-20 days'), 12, 'MOTUL-8100-5W30',
     'Motul 8100 X-clean 5W30 motorolaj 1 l', 'Y', 'KZ_36003', date('now', 'start of month', '-19 days'));
