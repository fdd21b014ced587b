-- The demo's free new vehicles of the stock carry the list prices a dealership's stock
-- list gives them (gross with the 27 % VAT, net worked out from it) and their sale VAT,
-- so that a deal made on one of them is priced from its car: with no discount yet the
-- discounted and the sale price are the list price.
UPDATE vehicle_order
SET sell_tax_id = 1,
    sell_currency_id = 1,
    list_price_base_br = CASE own_order_number
        WHEN 'GK-2026/000311' THEN 9290000
        WHEN 'GK-2026/000312' THEN 15990000
        WHEN 'GK-2026/000313' THEN 9990000
        WHEN 'GK-2026/020502' THEN 11490000
        WHEN 'UJ-2024-0117' THEN 10990000
        WHEN 'UJ-2026-1711' THEN 11290000
        WHEN 'UJ-2026-1712' THEN 11290000
        WHEN 'UJ-2026-1713' THEN 17490000
    END
WHERE own_order_number IN ('GK-2026/000311', 'GK-2026/000312', 'GK-2026/000313', 'GK-2026/020502',
                           'UJ-2024-0117', 'UJ-2026-1711', 'UJ-2026-1712', 'UJ-2026-1713')
  AND new_used_flag = 'new' AND coalesce(customer_status, 0) = 0 AND list_price_base_br IS NULL;

UPDATE vehicle_order
SET list_price_base_ne = round(list_price_base_br / 1.27),
    list_price_full_br = list_price_base_br,
    list_price_full_ne = round(list_price_base_br / 1.27),
    sell_price_base_br = list_price_base_br,
    sell_price_base_ne = round(list_price_base_br / 1.27),
    sell_price_full_br = list_price_base_br
WHERE own_order_number IN ('GK-2026/000311', 'GK-2026/000312', 'GK-2026/000313', 'GK-2026/020502',
                           'UJ-2024-0117', 'UJ-2026-1711', 'UJ-2026-1712', 'UJ-2026-1713')
  AND new_used_flag = 'new' AND list_price_base_br IS NOT NULL AND list_price_full_br IS NULL;
