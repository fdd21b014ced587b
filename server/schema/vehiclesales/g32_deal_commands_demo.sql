-- Demo rows of the deal card's commands: the reserved Kuga of Tiszai Adóraktár Zrt. came
-- from the web page's advertisement and is discussed in a live negotiation with the
-- customer, so the card's media list and its negotiation page show something.
INSERT INTO media_advertising_link (id, media_id, action_source_id, ncar_basic_data_id)
SELECT 17001, 1, 1, basic_data_id FROM vehicle_order WHERE own_order_number = 'UJ-2025-0202';
INSERT INTO vhc_negotiation (id, guid, serial_number, serial_number_prefix, serial_number_year,
                             serial_number_serial, serial_number_revision, status_id, state_id, salesman_usr_id,
                             cus_id, record_create_date, record_create_usr_id, record_create_usr_name, memo)
VALUES (17001, 'B17C0001-0000-4000-8000-000000017001', 'TN/2025/17-1', 'TN', 2025, 17, 1, 1, 1, 1, 5,
        '2025-04-14 10:00:00', 1, 'Administrator', 'Kuga flottabővítés, két további autó érdekli');
