-- Kiss Anna, the demo's salesperson, takes her vehicle deals to their end invoices, of a new
-- vehicle and of a used one, as she already writes their advance invoices.
INSERT OR IGNORE INTO zsm_user_right (user_id, function_code)
SELECT u.user_id, f.code
  FROM users u,
       (SELECT 'W-INV_TYPE_UGK' code UNION ALL SELECT 'W-INV_TYPE_HGK') f
 WHERE u.username = 'kissa';
