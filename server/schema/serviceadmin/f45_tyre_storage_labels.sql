-- Tyre storage: a stored set is a receipt voucher (movement type 20) of the vehicle with
-- the tread depths of its wheels on the voucher's second text line and the rack locator
-- on its stock line. The demo holds one set, for the label sheets.
ALTER TABLE voucher ADD COLUMN car_id INTEGER;
ALTER TABLE storemove_memo ADD COLUMN tire_state_fl NUMBER(5,1);
ALTER TABLE storemove_memo ADD COLUMN tire_state_fr NUMBER(5,1);
ALTER TABLE storemove_memo ADD COLUMN tire_state_rl NUMBER(5,1);
ALTER TABLE storemove_memo ADD COLUMN tire_state_rr NUMBER(5,1);

INSERT INTO voucher (voucher_id, voucher_prefix, voucher_year, voucher_serial, cus_id, movetype, voucher_date, site_id,
                     car_id)
VALUES (94501, 'GT', 2026, 17, 6, 20, '2026-10-28 00:00:00', 1, 21);
INSERT INTO storemove (storemove_id, voucher_id, art_id, quantity, memo)
VALUES (94501, 94501, 1, 4, ' Locator = G-12-03');
INSERT INTO storemove_memo (storemove_memo_id, voucher_id, item_no, memo, tire_state_fl, tire_state_fr,
                            tire_state_rl, tire_state_rr)
VALUES (94501, 94501, 2, 'Téli gumi, felnivel', 6.5, 6.5, 5.0, 5.0);
