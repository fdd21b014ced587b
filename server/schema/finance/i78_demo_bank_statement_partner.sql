-- The line of the cashier's statement under entry (OTP, statement 6) is Kovács Péter's
-- payment of his open service invoice, as the item window writes one: his customer id (the
-- line named him but carried the reserved partner 2, the dealership itself, which the
-- statement showed and the books took), the customer's credit title and the invoice with its
-- amount and symbol. The statement's credit total follows its line.
UPDATE bank_torzs_rogz_temp
   SET knyvcim_id = 101, jogcim_id = 8, jogc_id = 'B01', btorzs_jogcim_szoveg = 'B01 Vevői jóváírás',
       szlafej_id = 6802, szamlasz = 'MSZ-2024/000055', btorzs_osszeg = 160655, fkv_osszeg = 160655,
       btorzs_dev_osszeg = 160655, variable_symbol = '2024055'
 WHERE btorzs_id = 31601 AND knyvcim_id = 2 AND partnernev = 'Kovács Péter';
UPDATE bank_fej_rogz_temp SET bankfej_jovairas = 160655, bankfej_jovairas_curr = 160655
 WHERE bankfej_id = 31601
   AND EXISTS (SELECT 1 FROM bank_torzs_rogz_temp t WHERE t.btorzs_id = 31601 AND t.bankfej_id = 31601
                                                      AND t.knyvcim_id = 101 AND t.btorzs_osszeg = 160655);
