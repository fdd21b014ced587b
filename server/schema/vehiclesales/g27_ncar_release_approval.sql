-- Hand-over approval vouchers: the voucher table under the names the client's register
-- uses, and a few vouchers of the demo deals (one approved) with a customer invoice.

ALTER TABLE ncar_release_approval RENAME COLUMN id TO release_approval_id;
ALTER TABLE ncar_release_approval RENAME COLUMN approval_number TO release_approval_no;
ALTER TABLE ncar_release_approval RENAME COLUMN create_date TO record_create_date;
ALTER TABLE ncar_release_approval RENAME COLUMN create_usr_id TO record_create_user_id;
ALTER TABLE ncar_release_approval RENAME COLUMN approval_date TO record_approval_date;
ALTER TABLE ncar_release_approval RENAME COLUMN approval_usr_id TO record_approval_user_id;
CREATE UNIQUE INDEX IF NOT EXISTS ncar_release_approval_no ON ncar_release_approval (release_approval_no);

INSERT INTO ncar_release_approval (release_approval_id, release_approval_no, record_create_date, record_create_user_id,
    record_approval_date, record_approval_user_id) VALUES
    (27001, 'OEV-2025-0001', '2025-03-04 09:12:00', 1, '2025-03-05 14:30:00', 1),
    (27002, 'OEV-2025-0002', '2025-03-11 10:05:00', 1, NULL, NULL);
-- Three stock deals of the demo brands on the vouchers.
INSERT INTO vehicle_order (vehicle_order_id, basic_data_id, own_order_number, new_used_flag, brand_id, site_id,
    customer_id, customer_status, factory_order_number, sell_currency_id, model_id, release_approval_id,
    release_approval_memo) VALUES
    (27003, '27003', 'UJ-2025-0271', 'new', 2, 1, NULL, 3, 'FOA2025271', 1, 3, 27002, 'Kifizetés után adható át'),
    (27004, '27004', 'UJ-2025-0272', 'new', 1, 1, NULL, 4, 'FOA2025272', 1, 1, 27001, 'Átadás a szalonban'),
    (27005, '27005', 'UJ-2025-0273', 'new', 3, 1, NULL, 3, 'FOA2025273', 1, 4, 27002, NULL);
INSERT INTO car (car_id, car_guid, vin_number, motor_serial, brand_id, modell) VALUES
    (27003, '27003', 'VF1RJA00567270003', 'H5H470270003', 2, 'Clio'),
    (27004, '27004', 'WF0AXXGCBD7270004', 'M7DA27000400', 1, 'Focus'),
    (27005, '27005', 'TMBJG7NE7270005X5', 'DPCA27000500', 3, 'Octavia');
-- The approved deal's customer vehicle invoice, paid.
INSERT INTO invoice (inv_id, inv_type_id, prefix, inv_year, inv_serial, cus_id, create_date, perform_date,
    payable_date, order_no) VALUES
    (27001, 8, 'VSZ', 2025, 27001, NULL, '2025-03-03 00:00:00', '2025-03-03 00:00:00', '2025-03-04 00:00:00',
     'UJ-2025-0272');
INSERT INTO system_params (param_id, ref_id, code, params_type, flag, str_value, description) VALUES
    (27001, 100, 'ncar_release_approval_def_memo', 'S', NULL, 'Átadható', 'OEV engedély tétel alap megjegyzése'),
    (27002, 100, 'transportation_req_shipm_order_manual_number', 'F', NULL, NULL, 'Bizonylatszám kézi megadása');
-- The demo administrator works with the vouchers.
INSERT OR IGNORE INTO zsm_user_right (user_id, function_code) VALUES (1, 'NCAR_FUNC_VIEW'), (1, 'NCAR_FUNC_EDIT');
