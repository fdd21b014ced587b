-- The vehicle turnover list: the cost-of-goods booking codes by vehicle kind ("N" new,
-- "U" used), and the names the list reads for an internal voucher item's net value and
-- brand.
ALTER TABLE gk_elabe_jogcimek ADD COLUMN gk_jogc_type VARCHAR2(1);
UPDATE gk_elabe_jogcimek SET gk_jogc_type = 'U' WHERE book_id = 9604;
ALTER TABLE internal_voucher_item ADD COLUMN netto NUMBER GENERATED ALWAYS AS (value) VIRTUAL;
ALTER TABLE internal_voucher_item ADD COLUMN brand_id INTEGER;

-- The rights of the new- and the used-vehicle reports; the administrator holds them.
INSERT OR IGNORE INTO zsm_function (function_code, description) VALUES
    ('ncar_func_report_view', 'Új jármű riportok'), ('ucar_func_report_view', 'Használt jármű riportok');
INSERT OR IGNORE INTO zsm_user_right (user_id, function_code) VALUES
    (1, 'ncar_func_report_view'), (1, 'ucar_func_report_view');

-- The kind of vehicle a new-vehicle deal is for (used vehicles keep it on their car).
ALTER TABLE vehicle_order ADD COLUMN fajta INTEGER;
