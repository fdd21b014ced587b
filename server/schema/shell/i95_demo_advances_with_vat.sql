-- A Hungarian dealership's advance invoices carry VAT: the demo writes its advances with VAT
-- on the sales advance prefix (ESZ), so the invoice window offers that prefix beside the
-- other sales invoices. The invoicing users, who already hold the advance right, may use the
-- advance invoice type as they use the types of their other invoices.
UPDATE system_params SET flag = 'y' WHERE code = 'deposit_with_vat' AND ref_id = 100;
INSERT INTO zsm_record_right (user_id, table_id, record_id, write_right)
SELECT u.user_id, 'INV_TYPE', 5, 'y'
  FROM users u
 WHERE u.username IN ('kissa', 'vargae')
   AND NOT EXISTS (SELECT 1 FROM zsm_record_right r
                    WHERE r.user_id = u.user_id AND r.table_id = 'INV_TYPE' AND r.record_id = 5);
