-- The rental desk is the front desk's work: Varga Éva, the counter's cashier, lends the
-- rental cars, hands them over, takes them back and bills them. She reads the rental's
-- code tables, assets and price list; changing them, and undoing a hand-over, a return or
-- a contract, stay with the administrator.
INSERT OR IGNORE INTO zsm_user_right (user_id, function_code)
SELECT u.user_id, f.code
  FROM users u,
       (SELECT 'rent_use' code UNION ALL SELECT 'rent_basic_data_view' UNION ALL SELECT 'rent_car_view'
        UNION ALL SELECT 'rent_price_view' UNION ALL SELECT 'rent_contract_new'
        UNION ALL SELECT 'rent_contract_edit' UNION ALL SELECT 'rent_contract_sign'
        UNION ALL SELECT 'rent_contract_close' UNION ALL SELECT 'rent_jour_new' UNION ALL SELECT 'rent_jour_edit'
        UNION ALL SELECT 'rent_jour_reserve' UNION ALL SELECT 'rent_jour_release'
        UNION ALL SELECT 'rent_jour_receive' UNION ALL SELECT 'rent_advnace_new'
        UNION ALL SELECT 'rent_billing_bill' UNION ALL SELECT 'rent_billing_new'
        UNION ALL SELECT 'rent_billing_edit') f
 WHERE u.username = 'vargae';
