-- The deal card's head: the upholstery ordered with the vehicle, and the demo deals'
-- prices in their parts (the card works out the full sell price from the discounted
-- price, the accessories and the registration tax).

ALTER TABLE vehicle_order ADD COLUMN carpet_desc VARCHAR2(60);

UPDATE vehicle_order SET carpet_desc = 'Szövet, antracit', list_price_base_ne = 10629921, list_price_base_br = 13500000,
       options_list_price_ne = 1181103, options_list_price_br = 1500000, reg_vat_price_ne = 420000,
       reg_vat_price_br = 420000, acc_price_full_ne = 236220, acc_price_full_br = 300000,
       sell_price_full_br = 15220000
 WHERE vehicle_order_id = 16001;
UPDATE vehicle_order SET sell_price_base_br = sell_price_full_br
 WHERE vehicle_order_id BETWEEN 16002 AND 16099 AND sell_price_base_br IS NULL AND sell_price_full_br IS NOT NULL
   AND acc_price_full_br IS NULL AND reg_vat_price_br IS NULL;
