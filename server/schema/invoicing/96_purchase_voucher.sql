-- Vehicle purchase vouchers (invoice kind 15: the dealership buys a vehicle from a seller
-- who issues no invoice) and the opening invoices of customer accounts (kinds 21, 22,
-- 85, 87) and of vehicle cost of goods sold (86): the kinds, their prefixes and booking
-- titles, the overhead booking of the purchase voucher, received purchase vouchers, the
-- rights and settings of both windows, and a used vehicle bought from a private person.
INSERT INTO inv_type (inv_type_id, in_out, movetype_id, description) VALUES (15, 1, NULL, 'Vételi jegy');
INSERT INTO inv_type (inv_type_id, in_out, movetype_id, description) VALUES (21, 2, NULL, 'Nyitó vevő számla');
INSERT INTO inv_type (inv_type_id, in_out, movetype_id, description) VALUES (22, 1, NULL, 'Nyitó szállító számla');
INSERT INTO inv_type (inv_type_id, in_out, movetype_id, description) VALUES (85, 2, NULL, 'Nyitó előleg számla');
INSERT INTO inv_type (inv_type_id, in_out, movetype_id, description) VALUES (86, 1, NULL, 'Jármű nyitó ELÁBÉ tétel');
INSERT INTO inv_type (inv_type_id, in_out, movetype_id, description) VALUES (87, 1, NULL, 'Nyitó bejövő előleg számla');
INSERT INTO params_name (table_id, lang_id, record_id, description)
SELECT 'INV_TYPE', 1, inv_type_id, description FROM inv_type WHERE inv_type_id IN (15, 21, 22, 85, 86, 87);
INSERT INTO params_name (table_id, lang_id, record_id, description) VALUES
    ('INV_TYPE', 2, 15, 'Purchase voucher'), ('INV_TYPE', 2, 21, 'Opening customer invoice'),
    ('INV_TYPE', 2, 22, 'Opening supplier invoice'), ('INV_TYPE', 2, 85, 'Opening deposit invoice'),
    ('INV_TYPE', 2, 86, 'Vehicle opening cost of goods sold'), ('INV_TYPE', 2, 87, 'Opening incoming deposit invoice');
INSERT INTO zsm_record_right (user_id, table_id, record_id, write_right)
SELECT 1, 'INV_TYPE', inv_type_id, 'y' FROM inv_type WHERE inv_type_id IN (15, 21, 22, 85, 86, 87);

-- The prefixes: VJ numbers the purchase vouchers; the opening kinds file under NY*.
INSERT INTO prefix (prefix_id, prefix_value, site_id, in_out, inv_type_id, description, prefix_group_id, ser_length,
                    autoprint, default_format_id)
VALUES (9601, 'VJ', 1, 1, 15, 'Vételi jegy', 3, 6, 'Y', NULL),
       (9602, 'NYV', 1, 2, 21, 'Nyitó vevő számla', 3, 6, NULL, NULL),
       (9603, 'NYS', 1, 1, 22, 'Nyitó szállító számla', 3, 6, NULL, NULL),
       (9604, 'NYE', 1, 2, 85, 'Nyitó előleg számla', 3, 6, NULL, NULL),
       (9605, 'NYG', 1, 1, 86, 'Jármű nyitó ELÁBÉ', 3, 6, NULL, NULL);

-- Booking titles: the purchase of a used vehicle, the opening balances and the vehicle
-- cost of goods sold.
INSERT INTO inv_booking_codes (book_id, booking_category_id, booking_code, k_jogc_id, in_out_flag, description,
                               def_tax_id, nyito)
VALUES (9601, 1, 'HGKBESZ', '301', 1, 'Használt gépjármű beszerzés', 87, NULL),
       (9602, 1, 'NYITOV', '901', 2, 'Nyitó vevő egyenleg', 1, 'y'),
       (9603, 1, 'NYITOS', '902', 1, 'Nyitó szállító egyenleg', 1, 'y'),
       (9604, 1, 'ELABE', '903', 1, 'Jármű ELÁBÉ nyitó tétel', 87, 'y');
INSERT INTO params_name (table_id, lang_id, record_id, description)
SELECT 'INV_BOOKING_CODES', 1, book_id, description FROM inv_booking_codes WHERE book_id BETWEEN 9601 AND 9604;
CREATE TABLE gk_elabe_jogcimek (
    book_id INTEGER PRIMARY KEY
);
INSERT INTO gk_elabe_jogcimek VALUES (9604);

-- The overhead row the purchase voucher's line takes its booking title and VAT code from.
INSERT INTO prefix (prefix_id, prefix_value, site_id, tax_id, book_id, description)
VALUES (9609, 'purchase_voucher_bookid', 1, 87, 9601, 'Használt gépjármű vételi jegy');

INSERT INTO system_params (param_id, ref_id, code, params_type, flag, num_value, str_value, description) VALUES
    (96001, 100, 'purchase_voucher_prefix', 'S', NULL, NULL, 'VJ', 'Vételi jegy előtagja'),
    (96002, 100, 'hgk_purchase_ticket_difference_VAT', 'F', NULL, NULL, NULL,
     'Vételi jegy nem különbözeti adózású járműre is'),
    (96003, 100, 'SNK', 'N', NULL, 9602, NULL, 'Nyitó vevő számla jogcíme'),
    (96004, 100, 'VNT', 'N', NULL, 9603, NULL, 'Nyitó szállító számla jogcíme');

INSERT INTO zsm_function (function_code, description) VALUES
    ('W-INV_TYPE_veteli_jegy', 'Vételi jegy'),
    ('ucar_func_invoice_create', 'Használt gépkocsi vételi jegy készítése'),
    ('W-INV_TYPE_nyito_be', 'Nyitó bejövő számla'),
    ('W-INV_TYPE_nyito_ki', 'Nyitó kimenő számla'),
    ('W-INV_TYPE_nyitoelo', 'Nyitó előleg számla'),
    ('W-INV_TYPE_nyitoelo_be', 'Nyitó bejövő előleg számla'),
    ('vhc_func_elabe_view', 'Jármű ELÁBÉ megtekintése'),
    ('vhc_func_elabe_recording', 'Jármű ELÁBÉ rögzítése');
INSERT INTO zsm_user_right (user_id, function_code) VALUES
    (1, 'W-INV_TYPE_veteli_jegy'), (1, 'ucar_func_invoice_create'), (1, 'W-INV_TYPE_nyito_be'),
    (1, 'W-INV_TYPE_nyito_ki'), (1, 'W-INV_TYPE_nyitoelo'), (1, 'W-INV_TYPE_nyitoelo_be'),
    (1, 'vhc_func_elabe_view'), (1, 'vhc_func_elabe_recording');

-- Purchase vouchers received from elsewhere (another site's system) for a vehicle.
CREATE TABLE invoice_received (
    inv_id        INTEGER PRIMARY KEY,
    inv_type_id   INTEGER NOT NULL,
    prefix        VARCHAR2(10),
    filing_prefix VARCHAR2(30),
    cus_id        INTEGER,
    curr_iso      VARCHAR2(3),
    rate          NUMBER(12,4),
    curr_netto    NUMBER(16,4),
    inv_value     NUMBER(16,4),
    perform_date  DATE,
    create_date   DATE,
    deadline_date DATE,
    memo1         VARCHAR2(2000),
    paytype_id    INTEGER,
    order_no      VARCHAR2(40),
    export_type   INTEGER
);

-- A used vehicle bought from Kovács János (a private person) at the Debrecen site's
-- takeover: its purchase voucher was made there and arrived here.
INSERT INTO vehicle_order (vehicle_order_id, car_guid, basic_data_id, own_order_number, new_used_flag, brand_id, site_id,
                           customer_id, customer_status, purchase_type, purchase_price_br, vat_type, tax_id)
VALUES (9601, '7E1C0A52-0000-4000-8000-000000009601', 9601, 'HV-2024-0096', 'used', 1, 1, 1, 1, 2, 2350000, 2, 87);
INSERT INTO invoice_received VALUES (1, 15, 'DVJ', 'DVJ-2024/000012', 1, 'HUF', 1, 2350000, 2350000,
    '2024-04-15 00:00:00', '2024-04-15 00:00:00', '2024-04-15 00:00:00', 'Debreceni átvétel', 1, 'HV-2024-0096', 1);
