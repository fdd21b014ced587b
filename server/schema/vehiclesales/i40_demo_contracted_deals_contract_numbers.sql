-- A deal is final-contracted (customer status 3) by its contract: the contract step gives
-- it the number of the "ncar_contract_prefix" series, the prefix, the contract's year and
-- the year's next serial (SZ2025/30), and the contract's date. Six of the demo's contracted
-- new-vehicle deals were seeded in that state without either, so the deal list's
-- "Végszerződött" filter listed deals no contract stands behind. They get their contracts,
-- numbered on in the series of the year they were made in (2025 after SZ2025/30, 2026 from
-- 1), so a contract made now still draws the next number of its own year.
UPDATE vehicle_order
   SET contract_number = CASE own_order_number
           WHEN 'UJ-2025-0271' THEN 'SZ2025/31'
           WHEN 'UJ-2025-0273' THEN 'SZ2025/32'
           WHEN 'UGK-2026/0112' THEN 'SZ2026/1'
           WHEN 'UGK-2026/0115' THEN 'SZ2026/2'
           WHEN 'UGK-2026/0118' THEN 'SZ2026/3'
           WHEN 'UJ-2026-102' THEN 'SZ2026/4'
       END,
       contract_date = CASE own_order_number
           WHEN 'UJ-2025-0271' THEN '2025-03-10 00:00:00'
           WHEN 'UJ-2025-0273' THEN '2025-03-10 00:00:00'
           WHEN 'UGK-2026/0112' THEN '2026-11-24 00:00:00'
           WHEN 'UGK-2026/0115' THEN '2026-11-27 00:00:00'
           WHEN 'UGK-2026/0118' THEN '2026-12-01 00:00:00'
           WHEN 'UJ-2026-102' THEN '2026-12-16 00:00:00'
       END
 WHERE new_used_flag = 'new' AND customer_status = 3 AND contract_number IS NULL
   AND own_order_number IN ('UJ-2025-0271', 'UJ-2025-0273', 'UGK-2026/0112', 'UGK-2026/0115', 'UGK-2026/0118',
                            'UJ-2026-102');
-- Two more were seeded with their numbers and without their dates.
UPDATE vehicle_order
   SET contract_date = CASE contract_number
           WHEN 'SZ2025/1' THEN '2025-01-20 00:00:00'
           WHEN 'SZ2025/30' THEN '2025-02-28 00:00:00'
       END
 WHERE new_used_flag = 'new' AND customer_status = 3 AND contract_date IS NULL
   AND contract_number IN ('SZ2025/1', 'SZ2025/30');
