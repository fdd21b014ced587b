-- The firms that pay for the demo vehicles have their tax numbers, so the workshop can bill
-- them (an invoice to a firm without one is refused).
UPDATE customer SET cus_cessnum = '25874134-2-08' WHERE cus_id = 6 AND cus_cessnum IS NULL;
UPDATE customer SET cus_cessnum = '26913579-2-19', country_code_id = 1
 WHERE cus_id = 201 AND cus_cessnum IS NULL;
