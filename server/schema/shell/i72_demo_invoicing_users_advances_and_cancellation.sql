-- The demo's invoicing users hold what their job of the sales invoices needs: Kiss Anna, the
-- salesperson, and Varga Éva, the counter's cashier, write advance invoices on the sales
-- advance prefix as they write any other sales invoice, and cancel the invoices they write,
-- as they may already correct them in full.
INSERT OR IGNORE INTO zsm_function (function_code, description) VALUES ('W-INV_TYPE_eloleg', 'Előlegszámla kiállítása');
INSERT OR IGNORE INTO zsm_user_right (user_id, function_code)
SELECT u.user_id, f.code
  FROM users u,
       (SELECT 'W-INV_TYPE_eloleg' code UNION ALL SELECT 'inv_storno') f
 WHERE u.username IN ('kissa', 'vargae');
