-- Deals and negotiations name their financing type from one code table, in the coding the
-- deal search and the bulk change store (0 cash, 1 leasing, 2 credit, 3 long-term rent):
-- a deal stored with 2 reads "Hitel" wherever it is shown. The demo's negotiation offer of
-- a closed-end leasing keeps its meaning under the coding.
UPDATE vhc_financing_type SET code = CASE id WHEN 0 THEN 'CASH' WHEN 1 THEN 'LEASING' WHEN 2 THEN 'CREDIT'
                                             ELSE 'RENT' END
 WHERE id IN (0, 1, 2, 3);
UPDATE params_name SET description = CASE record_id WHEN 0 THEN 'Készpénz' WHEN 1 THEN 'Lízing' WHEN 2 THEN 'Hitel'
                                                    ELSE 'Tartós bérlet' END
 WHERE table_id = 'VHC_FINANCING_TYPE' AND lang_id = 1 AND record_id IN (0, 1, 2, 3);
UPDATE vhc_neg_financing SET fin_financing_type_id = 1 WHERE id = 18001 AND fin_financing_type_id = 2;
