-- The demo's users who bill (the administrator, the service advisor and the rental desk)
-- may grant a payment deadline of up to 30 days, as the salesperson may: with none, every
-- transfer (8 or 30 days) to a customer without terms of his own was refused in workshop
-- and rental billing alike.
UPDATE usr_data SET service_max_payment_deadline = 30
 WHERE user_id IN (1, 3, 11001) AND service_max_payment_deadline IS NULL;
