-- The repair order's cancellation once named the invoice it cancels only as its original
-- (original_inv_id), not in its head as every other cancellation does (inv_std_id): it printed
-- as a plain invoice naming no cancelled one, and the cash desk offered both to be paid. Such a
-- cancellation names that invoice in its head now; its lines take the part number, the work
-- item type and the work type of the line each takes back.
UPDATE invoice
   SET inv_std_id = original_inv_id
 WHERE stornoflag = 's'
   AND inv_std_id IS NULL
   AND original_inv_id IS NOT NULL
   AND EXISTS (SELECT 1 FROM invoice o WHERE o.inv_id = invoice.original_inv_id AND o.inv_st_id = invoice.inv_id);
UPDATE inv_item
   SET art_number = coalesce(art_number, (SELECT o.art_number FROM inv_item o WHERE o.invitem_id = inv_item.original_id)),
       booked = coalesce(booked, (SELECT o.booked FROM inv_item o WHERE o.invitem_id = inv_item.original_id)),
       wjobtype = coalesce(wjobtype, (SELECT o.wjobtype FROM inv_item o WHERE o.invitem_id = inv_item.original_id)),
       menutype = coalesce(menutype, (SELECT o.menutype FROM inv_item o WHERE o.invitem_id = inv_item.original_id))
 WHERE original_id IS NOT NULL
   AND inv_id IN (SELECT c.inv_id FROM invoice c JOIN invoice o ON o.inv_id = c.inv_std_id AND o.inv_st_id = c.inv_id
                   WHERE c.stornoflag = 's' AND c.wkf_id IS NOT NULL);
