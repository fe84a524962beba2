-- Monthly revenue per customer region, with the best-selling product of each region.
select r.region_name, to_char(o.order_date, 'YYYY-MM') as order_month, count(distinct o.order_id) as orders, sum(l.quantity * l.unit_price) as revenue
from orders o join customers c on c.customer_id = o.customer_id join regions r on r.region_id = c.region_id
left outer join order_lines l on l.order_id = o.order_id
where o.status in ('SHIPPED', 'INVOICED') and o.order_date >= date '2024-01-01' and (c.segment = 'RETAIL' or c.credit_limit > 10000)
group by r.region_name, to_char(o.order_date, 'YYYY-MM')
having sum(l.quantity * l.unit_price) > (select avg(m.revenue) from monthly_revenue m where m.region_id = r.region_id)
order by r.region_name, order_month;

select c.customer_id, c.name, 'open' as state from customers c where exists (select 1 from orders o where o.customer_id = c.customer_id and o.status = 'OPEN')
union
select c.customer_id, c.name, 'dormant' from customers c where c.customer_id not in (select o.customer_id from orders o where o.order_date > current_date - 365);

update order_lines set unit_price = unit_price * 1.05 where product_id in (select p.product_id from products p where p.category = 'SPARES') and order_id in (select order_id from orders where status = 'OPEN');

insert into order_archive (order_id, customer_id, order_date, total) select o.order_id, o.customer_id, o.order_date, sum(l.quantity * l.unit_price) from orders o, order_lines l where l.order_id = o.order_id and o.order_date < date '2020-01-01' group by o.order_id, o.customer_id, o.order_date;

delete from orders where order_date < date '2020-01-01' and order_id in (select order_id from order_archive);
