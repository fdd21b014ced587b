-- Stock financing of the deals' vehicles: who finances a stocked vehicle, from when to
-- when, the financed amount and the interest cost. The demo's new vehicle on stock is
-- financed by the dealer's bank since two months; an earlier financing of it ended.
CREATE TABLE vhc_stock_financing (
    id                      INTEGER PRIMARY KEY,
    guid                    VARCHAR2(40),
    deleted                 VARCHAR2(1),
    ncar_basic_data_id      VARCHAR2(40),
    ucar_basic_data_id      VARCHAR2(40),
    financier_id            INTEGER,
    financing_date_begin    DATE,
    financing_date_end      DATE,
    usr_id                  INTEGER,
    financing_credit_amount NUMBER,
    financing_cost_amount   NUMBER,
    memo                    VARCHAR2(2000),
    site_id                 INTEGER
);

INSERT INTO system_params (ref_id, code, params_type, flag, description)
SELECT 100, 'vhc_stock_financing_enabled', 'F', 'y', 'Jármű készletfinanszírozás'
 WHERE NOT EXISTS (SELECT 1 FROM system_params p WHERE p.code = 'vhc_stock_financing_enabled');
UPDATE system_params SET flag = 'y' WHERE code = 'vhc_stock_financing_enabled';

INSERT INTO customer (cus_id, cus_name) VALUES (19701, 'Autófinanszírozó Bank Zrt.');

INSERT INTO vhc_stock_financing (id, guid, deleted, ncar_basic_data_id, ucar_basic_data_id, financier_id,
    financing_date_begin, financing_date_end, usr_id, financing_credit_amount, financing_cost_amount, memo, site_id)
VALUES
    (19701, 'SF19701-0000-4000-8000-000000019701', NULL, '3', NULL, 19701,
     datetime('now', 'start of month', '-2 month'), NULL, 2, 8450000, 126750, 'Készletfinanszírozási keret', 1),
    (19702, 'SF19702-0000-4000-8000-000000019702', NULL, '3', NULL, 19701,
     datetime('now', 'start of month', '-5 month'), datetime('now', 'start of month', '-3 month'), 2, 3200000, 41500,
     'Előző keret, visszafizetve', 1);
