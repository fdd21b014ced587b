-- The demo's manufacturer services of the Ford repair order MU/2026/101: the xFI queue is
-- offered, the online warranty system has answered two of its claim lines, and the
-- payer has an e-catalogue list with the visit's data for the shopping-list import.
INSERT INTO installed_interface (name, method) VALUES ('ford_xfi_interface', 'write_ford_xfi_queue_repair_order');
INSERT INTO wkf_ows_status (ows_status_id, wkf_id, status_date, item_no, job_name, state, remark, response_xml_filename)
VALUES (13001, 12001, '2026-12-15 09:12:00', 1, 'Első fékek ellenőrzése', 'ACCEPTED', 'Elfogadva teljes összeggel',
        'ows_valasz_12001_1.xml'),
       (13002, 12001, '2026-12-15 09:12:00', 2, 'Első fékek ellenőrzése', 'PENDING', 'Fotó szükséges a tárcsáról', NULL);
INSERT INTO ecat_shoppinglist_head (head_id, name, cus_id, vin, lic_plate_num, cre_date, mileage, first_regist_date,
                                    fuel_level_str, key_code, cus_memo)
VALUES (13003, 'ECAT-2026-0013', 1, 'WF0AXXGCDA1234512', 'PRT-512', '2026-12-14 07:45:00', 84250,
        '2019-04-02 00:00:00', '1/2', 'K-512', 'Fékezéskor csikorgó hang elölről.');
INSERT INTO ecat_shoppinglist_item (item_id, head_id, item_type, item_kind, item_code, quantity)
VALUES (13004, 13003, 'SPN', 'ECAT', '1K0615301AA', 2),
       (13005, 13003, 'SPN', 'ECAT', '5Q0698151', 1);
