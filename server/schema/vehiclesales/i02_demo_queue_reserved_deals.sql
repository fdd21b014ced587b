-- A free deal with an active reservation in its queue is reserved for the first of them,
-- as the queue's procedures keep it: the demo's queued vehicles read "Foglalt".
UPDATE vehicle_order SET customer_status = 1,
    reserving_date_from = (SELECT r.reserving_date_begin FROM ncar_reserving r
                           WHERE r.ncar_basic_data_id = vehicle_order.basic_data_id AND r.priority = 1),
    reserving_date_to = (SELECT r.reserving_date_end FROM ncar_reserving r
                         WHERE r.ncar_basic_data_id = vehicle_order.basic_data_id AND r.priority = 1),
    reserving_cus_id = (SELECT r.reserving_customer FROM ncar_reserving r
                        WHERE r.ncar_basic_data_id = vehicle_order.basic_data_id AND r.priority = 1),
    reserving_usr_id = (SELECT r.usr_id FROM ncar_reserving r
                        WHERE r.ncar_basic_data_id = vehicle_order.basic_data_id AND r.priority = 1),
    reserving_memo = (SELECT r.memo FROM ncar_reserving r
                      WHERE r.ncar_basic_data_id = vehicle_order.basic_data_id AND r.priority = 1)
WHERE coalesce(customer_status, 0) IN (0, 1)
  AND EXISTS (SELECT 1 FROM ncar_reserving r
              WHERE r.ncar_basic_data_id = vehicle_order.basic_data_id AND r.priority = 1);
