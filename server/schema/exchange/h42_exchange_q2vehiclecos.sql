-- The vehicle cost-of-sales file of the dealer-data export: the columns of a cost row
-- that the export reads, the cost-of-sales booking codes, the codes a new and a used
-- vehicle's cost is booked under, and a closing of December with one vehicle of each.
ALTER TABLE gk_elabe_torzs ADD COLUMN elabe_type VARCHAR2(1);
ALTER TABLE gk_elabe_torzs ADD COLUMN megjegyzes VARCHAR2(200);
ALTER TABLE gk_elabe_torzs ADD COLUMN close_date DATE;
ALTER TABLE gk_elabe_torzs ADD COLUMN car_id INTEGER;
ALTER TABLE gk_elabe_torzs ADD COLUMN costcover_id INTEGER;
ALTER TABLE gk_elabe_torzs ADD COLUMN endinv_id INTEGER;
ALTER TABLE gk_elabe_torzs ADD COLUMN cus_id INTEGER;

INSERT OR IGNORE INTO tables (table_id, table_name) VALUES (37008, 'GK_ELABE_HEAD');
UPDATE organization SET need_gkelabe = '37008' WHERE org_id = 37001;

-- Category 8: the booking codes of vehicles' cost of sales.
INSERT OR IGNORE INTO booking_category (booking_category_id) VALUES (8);
INSERT INTO inv_booking_codes (book_id, booking_category_id, booking_code, k_jogc_id, in_out_flag, description)
VALUES (37141, 8, 'GKEUJ', 'E01', 2, 'Új jármű ELÁBÉ'),
       (37142, 8, 'GKEHASZN', 'E11', 2, 'Használt jármű ELÁBÉ');
INSERT INTO params_name (table_id, lang_id, record_id, description) VALUES
    ('INV_BOOKING_CODES', 1, '37141', 'Új jármű eladott beszerzési értéke'),
    ('INV_BOOKING_CODES', 1, '37142', 'Használt jármű eladott beszerzési értéke');
INSERT INTO system_params (param_id, ref_id, code, params_type, flag, num_value, str_value, description) VALUES
    (37143, 100, 'GKE01', 'I', NULL, 37141, NULL, 'Új jármű ELÁBÉ jogcíme'),
    (37144, 100, 'GKE11', 'I', NULL, 37142, NULL, 'Használt jármű ELÁBÉ jogcíme');

INSERT INTO gk_elabe_head (head_id, booking_prefix, booking_year, booking_serial, close_date, create_date,
                           create_ugyi, megjegyzes)
VALUES (37141, 'GKE', 2026, 37141, '2026-12-10 00:00:00', '2026-12-10 15:20:00', 1, 'Decemberi ELÁBÉ zárás');
INSERT INTO gk_elabe_torzs (torzs_id, head_id, own_order_number, new_used_flag, vin_number, amount, book_id,
                            elabe_type, megjegyzes, close_date, car_id, costcover_id, cus_id)
VALUES (37141, 37141, 'HGK-37141', 'U', 'U5YH2518AJL123456', 2850000, 37142, 'K', 'Használt Ceed',
        '2026-12-09 00:00:00', 2, NULL, 3),
       (37142, 37141, 'UGK-37142', 'N', 'WF0LXXGCBL8W12345', 6120000.5, 37141, 'N', 'Új Focus flottának',
        '2026-12-08 00:00:00', 1, 1, 2);
