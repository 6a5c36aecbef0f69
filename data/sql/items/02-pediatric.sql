-- Pediatric Nursing: chapters 006 to 010.

-- 006 Infant

INSERT INTO ClassicItem VALUES ('006001', 'Ass', 'Gro',
  'The nurse assesses a {!hint}6-month-old{/!hint} infant at a well-child visit. Which finding is expected at this age?',
  'Walks holding on to furniture',
  'Uses a pincer grasp to pick up small objects',
  'Rolls from back to front and sits with support',
  'Says three to five words with meaning',
  3,
  'At about 6 months an infant rolls from back to front and sits with support, leaning forward on the hands. Cruising and the pincer grasp appear at 9 to 12 months, and first words around 12 months.');

INSERT INTO ClassicItem VALUES ('006002', 'Imp', 'Gro',
  'A mother asks how to {!hint}start solid foods{/!hint} for her 5-month-old. Which instruction is correct?',
  'Mix cereal into the bottle so the infant sleeps longer',
  'Start with iron-fortified infant cereal and introduce one new food every 3 to 5 days',
  'Start with whole cow''s milk and egg whites',
  'Offer several new foods at each meal to find favourites quickly',
  2,
  'Iron-fortified cereal is a common first food because iron stores from birth decline by 4 to 6 months. New foods are introduced one at a time so that an allergic reaction can be identified. Cereal is given by spoon, not in a bottle, and cow''s milk is not given before 12 months.');

INSERT INTO ClassicItem VALUES ('006003', 'Ass', 'Pre',
  'A 4-month-old is due for the second dose of DTaP. Which finding would make the nurse {!hint}withhold the vaccine{/!hint} and consult the provider?',
  'A severe allergic reaction within minutes after the first dose',
  'Redness at the injection site after the first dose',
  'An older sibling who is receiving chemotherapy',
  'A mild cold with a clear runny nose',
  1,
  'A previous severe allergic reaction to a vaccine is a contraindication to further doses. Minor illness, local reactions and immunocompromised household contacts are not contraindications to DTaP.');

INSERT INTO ClassicItem VALUES ('006004', 'Imp', 'Saf',
  'Which instruction should the nurse give parents to {!hint}reduce the risk of sudden infant death syndrome{/!hint}?',
  'Place the infant on the side, propped with a rolled blanket',
  'Place the infant on the back on a firm mattress with no pillows, bumpers or soft toys',
  'Place the infant prone after feedings to prevent aspiration',
  'Let the infant sleep in the parents'' bed between them',
  2,
  'Infants are placed on their back for every sleep on a firm, flat surface without soft bedding. Room sharing without bed sharing is recommended.');

INSERT INTO ClassicItem VALUES ('006005', 'Ass', 'Phy',
  'A 9-month-old has had {!hint}vomiting and diarrhea for 2 days{/!hint}. Which finding indicates dehydration?',
  'A bulging anterior fontanel',
  'Six wet diapers in the last 24 hours',
  'A sunken anterior fontanel and dry mucous membranes',
  'A heart rate of 110 beats per minute',
  3,
  'A sunken {!gloss}fontanel{/!gloss}, dry mucous membranes, fewer wet diapers and tachycardia are signs of dehydration in an infant. A bulging fontanel suggests increased intracranial pressure. A heart rate of 110 is normal at this age.');

INSERT INTO ClassicItem VALUES ('006006', 'Ass', 'Phy',
  'A 5-week-old infant has {!hint}projectile vomiting after feedings{/!hint} and seems hungry afterwards. Which additional finding supports the diagnosis of pyloric stenosis?',
  'A sausage-shaped mass in the right lower abdomen',
  'Currant-jelly stools',
  'An olive-shaped mass in the right upper abdomen',
  'Ribbon-like, foul-smelling stools',
  3,
  'Hypertrophy of the pyloric muscle produces an olive-shaped mass in the epigastrium or right upper quadrant. Currant-jelly stools and a sausage-shaped mass suggest intussusception; ribbon-like stools suggest Hirschsprung disease.');

INSERT INTO ClassicItem VALUES ('006007', 'Imp', 'Saf',
  'Parents ask how their {!hint}8-month-old{/!hint} should ride in the car. What should the nurse tell them?',
  'In a forward-facing car seat in the front passenger seat',
  'On a parent''s lap with the seat belt around both',
  'In a rear-facing car seat in the back seat',
  'In a booster seat with the lap belt',
  3,
  'Infants and toddlers ride rear-facing in the back seat for as long as the seat''s height and weight limits allow. Air bags in the front seat can seriously injure an infant.');

INSERT INTO ClassicItem VALUES ('006008', 'Ana', 'Gro',
  'The mother of an {!hint}8-month-old{/!hint} is upset because her son cries when his grandmother tries to hold him. What should the nurse tell the mother?',
  'This behaviour suggests an attachment problem',
  'This is stranger anxiety, which is a normal part of development at this age',
  'The infant should be left with strangers more often',
  'This is a sign of a developmental delay',
  2,
  'Stranger anxiety appears at about 6 to 8 months, when the infant can tell familiar people from unfamiliar ones. It shows a healthy attachment to the parents.');

INSERT INTO ClassicItem VALUES ('006009', 'Imp', 'Pre',
  'Which statement by a parent shows the need for more teaching about {!hint}preventing early childhood caries{/!hint}?',
  '"I wipe her gums with a clean cloth after feedings."',
  '"I put her to bed with a bottle of juice so she falls asleep."',
  '"I will take her to the dentist by her first birthday."',
  '"I use a smear of fluoride toothpaste on her first teeth."',
  2,
  'Sugary fluids pooling around the teeth during sleep cause early childhood caries. Infants should not be put to bed with a bottle of milk or juice.');

INSERT INTO ClassicItem VALUES ('006010', 'Eva', 'Gro',
  'An infant weighed {!hint}3.4 kg at birth{/!hint}. At the 12-month visit, which weight shows expected growth?',
  '5.1 kg',
  '6.8 kg',
  '8.0 kg',
  '10.2 kg',
  4,
  'Birth weight usually doubles by 5 to 6 months and triples by 12 months: 3.4 kg x 3 = 10.2 kg.');

INSERT INTO AlternateItem VALUES ('006011', 'Ass', 'Gro',
  '<html><head></head><body><font face="Arial" size="3">
The nurse assesses the head of a 2-month-old infant. Click the anterior fontanel.
<IMG SRC="fontanel.gif">
</font></body></html>',
  'N3:128,52;192,112',
  'The anterior fontanel is the diamond-shaped soft spot where the frontal and parietal bones meet. It normally closes between 12 and 18 months; the smaller posterior fontanel closes by about 2 months.');

-- 007 Toddler

INSERT INTO ClassicItem VALUES ('007001', 'Imp', 'Gro',
  'A 2-year-old {!hint}throws a temper tantrum{/!hint} in the clinic waiting room. What should the nurse suggest to the parent?',
  'Give the child a treat to stop the crying',
  'Spank the child lightly so the behaviour does not continue',
  'Make sure the child is safe and ignore the behaviour until it ends',
  'Explain to the child why the behaviour is wrong while the tantrum goes on',
  3,
  'Tantrums are a normal expression of the toddler''s struggle for autonomy. Keeping the child safe and not rewarding the behaviour with attention is most effective.');

INSERT INTO ClassicItem VALUES ('007002', 'Ass', 'Gro',
  'Which finding shows that a toddler is {!hint}ready for toilet training{/!hint}?',
  'The child is 15 months old',
  'The child can walk up stairs one step at a time',
  'An older sibling was toilet trained at this age',
  'The child stays dry for 2 hours and can tell the parent about a wet diaper',
  4,
  'Readiness includes physical signs (staying dry for 2 hours, voluntary sphincter control, usually between 18 and 24 months), the ability to communicate the need, and the wish to please the parent.');

INSERT INTO ClassicItem VALUES ('007003', 'Imp', 'Saf',
  'Which measure is most important to {!hint}prevent poisoning{/!hint} in a household with a toddler?',
  'Teach the toddler which bottles are dangerous',
  'Keep syrup of ipecac in the home',
  'Store medicines and cleaning products in locked cabinets',
  'Store cleaning products in drink bottles that are clearly labelled',
  3,
  'Toddlers explore and climb, so locked storage is essential. Syrup of ipecac is no longer recommended, toddlers cannot reliably remember warnings, and chemicals are never stored in food or drink containers.');

INSERT INTO ClassicItem VALUES ('007004', 'Ana', 'Pha',
  'A toddler is brought to the emergency department after {!hint}swallowing an unknown number of acetaminophen tablets{/!hint}. The nurse expects which antidote to be prescribed?',
  'Naloxone',
  'Flumazenil',
  'Acetylcysteine',
  'Deferoxamine',
  3,
  'Acetylcysteine protects the liver after an acetaminophen overdose. Naloxone reverses opioids, flumazenil benzodiazepines and deferoxamine binds iron.');

INSERT INTO ClassicItem VALUES ('007005', 'Ass', 'Pre',
  'Which toddler is at {!hint}greatest risk for lead poisoning{/!hint}?',
  'A child who lives in a new apartment building',
  'A child who drinks bottled water',
  'A child who lives in a house built in 1940 that is being renovated',
  'A child who attends a day-care centre',
  3,
  'Lead-based paint in homes built before 1978, especially when it is disturbed during renovation, is the main source of lead exposure in children.');

INSERT INTO ClassicItem VALUES ('007006', 'Imp', 'Pha',
  'A toddler with acute otitis media is prescribed {!hint}amoxicillin for 10 days{/!hint}. Which instruction should the nurse give the parents?',
  'Stop the medication when the fever goes away',
  'Save any leftover medication for the next ear infection',
  'Give the medication until all of it is used, even if the child feels better',
  'Mix the dose into the child''s full bottle of milk',
  3,
  'The full course is given to eradicate the bacteria and prevent resistance. A dose mixed into a full bottle may not be taken completely.');

INSERT INTO ClassicItem VALUES ('007007', 'Ana', 'Cop',
  'A hospitalised 20-month-old {!hint}cries loudly and clings to the mother when she tries to leave{/!hint}. The nurse recognises which phase of separation anxiety?',
  'Denial',
  'Despair',
  'Detachment',
  'Protest',
  4,
  'In the protest phase the toddler cries, screams and clings to the parent. Despair follows with withdrawal and sadness, and detachment with apparent indifference. Parents are encouraged to stay and take part in care.');

INSERT INTO ClassicItem VALUES ('007008', 'Imp', 'Bas',
  'A parent says that her 2-year-old {!hint}drinks about 1.5 litres of milk a day{/!hint} and eats little food. The nurse is concerned about which problem?',
  'Obesity',
  'Constipation only',
  'Iron-deficiency anemia',
  'Hypocalcemia',
  3,
  'Large amounts of cow''s milk replace iron-rich foods and can cause occult intestinal blood loss. Toddlers should drink no more than about 500 to 700 mL of milk a day.');

INSERT INTO ClassicItem VALUES ('007009', 'Ass', 'Phy',
  'A 2-year-old with croup has a barking cough. Which finding requires the nurse''s {!hint}immediate attention{/!hint}?',
  'Stridor at rest with chest retractions',
  'Temperature of 38 &deg;C',
  'Runny nose',
  'Hoarse voice',
  1,
  '{!gloss}Stridor{/!gloss} at rest and retractions show significant upper airway obstruction. The child may need nebulised epinephrine and close monitoring.');

INSERT INTO ClassicItem VALUES ('007010', 'Imp', 'Saf',
  'Which statement by a parent of a toddler shows {!hint}understanding of drowning prevention{/!hint}?',
  '"I can leave him in the bath for a minute if the water is shallow."',
  '"His older sister, who is 6, watches him in the pool."',
  '"He wears arm floats, so he is safe in the pool."',
  '"I stay within arm''s reach whenever he is in or near water."',
  4,
  'Toddlers can drown in a few centimetres of water within seconds. An adult must stay within arm''s reach; flotation toys and young siblings are not a substitute for supervision.');

INSERT INTO AlternateItem VALUES ('007011', 'Pla', 'Saf',
  '<html><head></head><body><font face="Arial" size="3">
<p>The nurse is teaching the parents of an 18-month-old about home safety. Which measures should the nurse include? Select all that apply.</p>
<form>
<input type="checkbox" name="1"> Install gates at the top and bottom of stairs<br>
<input type="checkbox" name="2"> Turn pot handles toward the back of the stove<br>
<input type="checkbox" name="3"> Offer whole grapes and popcorn as snacks<br>
<input type="checkbox" name="4"> Cover unused electrical outlets<br>
<input type="checkbox" name="5"> Set the water heater to 49 &deg;C (120 &deg;F) or lower<br>
<input type="checkbox" name="6"> Keep window blind cords within the child''s reach<br>
</form>
</font></body></html>',
  'N1:1,2,4,5',
  'Stair gates, turned pot handles, outlet covers and a lower water heater temperature prevent falls, burns and electrical injuries. Whole grapes and popcorn are choking hazards, and blind cords are a strangulation risk.');

-- 008 Preschooler

INSERT INTO ClassicItem VALUES ('008001', 'Imp', 'Gro',
  'A 4-year-old who had blood drawn {!hint}asks for a bandage and becomes upset when the nurse wants to leave the site uncovered{/!hint}. What should the nurse do?',
  'Explain that the puncture is too small for a bandage',
  'Apply a bandage over the site',
  'Distract the child with a toy',
  'Ask the parent to calm the child',
  2,
  'Preschoolers fear body mutilation and believe their insides can leak out through a hole in the skin. A bandage reassures them that the body is intact.');

INSERT INTO ClassicItem VALUES ('008002', 'Ana', 'Gro',
  'A 5-year-old with pneumonia tells the nurse, {!hint}"I got sick because I didn''t eat my vegetables."{/!hint} The nurse recognises this as which type of thinking?',
  'Abstract thinking',
  'Delusional thinking',
  'Concrete operational thinking',
  'Magical thinking',
  4,
  'Preschoolers use magical thinking and may believe that illness is a punishment for bad thoughts or behaviour. The nurse explains simply that the illness is not the child''s fault.');

INSERT INTO ClassicItem VALUES ('008003', 'Ass', 'Gro',
  'Which type of play does the nurse expect to see {!hint}in a group of 4-year-olds{/!hint}?',
  'Associative play',
  'Parallel play',
  'Solitary play',
  'Competitive team games with fixed rules',
  1,
  'Preschoolers engage in associative play: they play together in similar activities without firm rules or roles. Parallel play is typical of toddlers and rule-based games of school-age children.');

INSERT INTO ClassicItem VALUES ('008004', 'Ass', 'Red',
  'A 5-year-old returned from a tonsillectomy 3 hours ago. Which finding suggests {!hint}bleeding{/!hint}?',
  'Refusal to drink',
  'Complaints of a sore throat',
  'Dark brown flecks in the saliva',
  'Frequent swallowing',
  4,
  'Frequent swallowing and clearing the throat are early signs of bleeding from the operative site. Old dark blood in the saliva and a sore throat are expected.');

INSERT INTO ClassicItem VALUES ('008005', 'Imp', 'Red',
  'Which fluid is most appropriate for a child {!hint}after a tonsillectomy{/!hint}?',
  'Apple juice from a cup',
  'Red fruit punch',
  'Cold milk',
  'Cold orange juice through a straw',
  1,
  'Cool, clear, non-citrus fluids from a cup are best. Straws can dislodge clots, red fluids can be confused with blood, citrus irritates the throat and milk coats the throat and causes more clearing.');

INSERT INTO ClassicItem VALUES ('008006', 'Imp', 'Saf',
  'A 4-year-old is admitted with {!hint}varicella{/!hint}. Which precautions should the nurse implement?',
  'Airborne and contact precautions',
  'Droplet precautions',
  'Standard precautions only',
  'Protective isolation',
  1,
  'Varicella spreads by the airborne route and by direct contact with the lesions. Precautions continue until all lesions are crusted.');

INSERT INTO ClassicItem VALUES ('008007', 'Ass', 'Phy',
  'A 3-year-old with nephrotic syndrome is admitted. Which finding does the nurse {!hint}expect{/!hint}?',
  'Cola-coloured urine and hypertension',
  'Weight loss and polyuria',
  'Generalised edema and frothy urine',
  'Jaundice and clay-coloured stools',
  3,
  'Loss of protein in the urine lowers the plasma oncotic pressure, causing generalised {!gloss}edema{/!gloss} and frothy urine. Cola-coloured urine and hypertension are typical of acute glomerulonephritis.');

INSERT INTO ClassicItem VALUES ('008008', 'Imp', 'Psy',
  'How should the nurse {!hint}prepare a 4-year-old{/!hint} for a cast change?',
  'Explain the procedure in detail the day before',
  'Explain just before the procedure, using a doll and simple words',
  'Tell the child that it will not hurt at all',
  'Show a video of the procedure on an adult',
  2,
  'Preschoolers have a limited sense of time and fear the unknown. Short, concrete explanations just before the procedure, with play using a doll, reduce fear. The nurse never promises that something will not hurt.');

INSERT INTO ClassicItem VALUES ('008009', 'Imp', 'Pha',
  'The nurse is giving {!hint}ear drops to a 4-year-old{/!hint}. How should the nurse position the ear?',
  'Pull the pinna down and back',
  'Pull the earlobe forward',
  'Pull the pinna up and back',
  'Leave the ear in its natural position',
  3,
  'After about age 3 the ear canal is straightened by pulling the pinna up and back, as in adults. In infants and toddlers the pinna is pulled down and back.');

INSERT INTO ClassicItem VALUES ('008010', 'Ass', 'Bas',
  'Which tool is best for assessing {!hint}pain in a 4-year-old{/!hint}?',
  'A numeric scale from 0 to 10',
  'The FLACC scale for non-verbal infants',
  'A visual analogue line of 10 cm',
  'The FACES pain rating scale',
  4,
  'Children from about 3 years of age can point to the face that shows how they feel. Numeric and visual analogue scales need an understanding of numbers and proportion.');

INSERT INTO AlternateItem VALUES ('008011', 'Imp', 'Pha',
  '<html><head></head><body><font face="Arial" size="3">
<p>A child weighing 18 kg is prescribed acetaminophen 15 mg/kg by mouth. The suspension contains 160 mg in 5 mL.</p>
<p>How many mL should the nurse give? Round to one decimal place.</p>
<form><input type="text" name="ANSWER" size="8"> mL</form>
</font></body></html>',
  'N2:8.4',
  'The dose is 15 mg x 18 kg = 270 mg. The volume is 270 mg / 160 mg x 5 mL = 8.44 mL, rounded to 8.4 mL.');

-- 009 School-Age Child

INSERT INTO ClassicItem VALUES ('009001', 'Ana', 'Gro',
  'A 9-year-old in traction {!hint}wants to keep up with his class project{/!hint}. According to Erikson, which developmental task is the child working on?',
  'Trust versus mistrust',
  'Industry versus inferiority',
  'Initiative versus guilt',
  'Identity versus role confusion',
  2,
  'School-age children gain a sense of industry by completing tasks and achieving. Helping the child continue school work supports this task.');

INSERT INTO ClassicItem VALUES ('009002', 'Ass', 'Pre',
  'The school nurse screens an 11-year-old girl for {!hint}scoliosis{/!hint}. How should the nurse perform the screening?',
  'Ask the child to walk on her toes',
  'Ask the child to lie flat on her back',
  'Measure the length of both legs',
  'Ask the child to bend forward at the waist with the arms hanging down',
  4,
  'With the child bending forward, the nurse looks for a rib hump, unequal shoulder or scapula height and an asymmetric waist.');

INSERT INTO ClassicItem VALUES ('009003', 'Pla', 'Gro',
  'A 10-year-old has {!hint}newly diagnosed type 1 diabetes{/!hint}. Which plan for teaching insulin injections is most appropriate?',
  'The child is taught to draw up and give the injections with supervision',
  'The school nurse gives every injection',
  'The parents give all injections until the child is a teenager',
  'Insulin teaching is postponed until the child asks to learn',
  1,
  'School-age children can learn to give their own injections and benefit from the sense of mastery. Adult supervision continues to ensure accuracy.');

INSERT INTO ClassicItem VALUES ('009004', 'Ana', 'Phy',
  'A child with asthma has a personal best peak flow of 300 L/min. Today the reading is {!hint}200 L/min{/!hint}. How should the nurse interpret this reading?',
  'Green zone: continue the usual medications',
  'The meter is faulty and should be replaced',
  'Red zone: call emergency services',
  'Yellow zone: use the rescue medication and follow the action plan',
  4,
  '200 is about 67% of the personal best. Readings of 50 to 80% are in the yellow zone and call for the rescue inhaler and the steps of the asthma action plan. Below 50% is the red zone.');

INSERT INTO ClassicItem VALUES ('009005', 'Imp', 'Pha',
  'A child uses an {!hint}albuterol inhaler and a fluticasone inhaler{/!hint} each morning. What should the nurse teach?',
  'Use the albuterol first, wait a few minutes, then use the fluticasone and rinse the mouth',
  'Use the fluticasone first, then the albuterol',
  'Use both inhalers at the same time',
  'Use the albuterol only at bedtime',
  1,
  'The bronchodilator opens the airways so that the inhaled corticosteroid reaches the lungs. Rinsing the mouth after the corticosteroid prevents oral candidiasis.');

INSERT INTO ClassicItem VALUES ('009006', 'Eva', 'Pha',
  'An 8-year-old with ADHD takes {!hint}methylphenidate{/!hint}. Which finding should the nurse monitor most closely?',
  'Weight gain',
  'Hair loss',
  'Appetite, weight and sleep',
  'Excessive drowsiness',
  3,
  'Stimulants commonly reduce appetite and cause insomnia and may slow growth. The dose is given in the morning, with or after breakfast, and weight and height are followed.');

INSERT INTO ClassicItem VALUES ('009007', 'Ana', 'Phy',
  'A 10-year-old with suspected appendicitis has had severe right lower quadrant pain. The child now says {!hint}the pain suddenly went away{/!hint}. What does the nurse suspect?',
  'The inflammation has resolved',
  'The analgesic has taken effect',
  'The child is trying to avoid surgery',
  'The appendix has perforated',
  4,
  'Sudden relief of pain in appendicitis suggests perforation, which is followed by signs of peritonitis. The provider is notified at once.');

INSERT INTO ClassicItem VALUES ('009008', 'Imp', 'Man',
  'A 10-year-old needs an appendectomy. The child''s {!hint}parents are divorced and the mother has legal custody{/!hint}. Who should sign the surgical consent?',
  'The mother, as the legal guardian',
  'The father, because he brought the child to the hospital',
  'The child',
  'The nurse, because this is an emergency',
  1,
  'A minor cannot give legal consent; the parent or guardian with legal custody signs. The nurse still explains the procedure to the child at the child''s level and seeks the child''s agreement.');

INSERT INTO ClassicItem VALUES ('009009', 'Pla', 'Phy',
  'A child is admitted in {!hint}sickle cell vaso-occlusive crisis{/!hint}. Which intervention has priority in the plan of care?',
  'Cold compresses on painful joints',
  'Limiting fluids to prevent overload',
  'Encouraging vigorous activity',
  'Hydration and scheduled pain management',
  4,
  'Hydration reduces sickling and blood viscosity, and pain is treated around the clock, often with opioids. Cold causes vasoconstriction and more sickling.');

INSERT INTO ClassicItem VALUES ('009010', 'Ass', 'Red',
  'A child has a new plaster cast on the forearm. Which finding should the nurse {!hint}report immediately{/!hint}?',
  'The cast feels warm while drying',
  'Mild swelling of the fingers that improves with elevation',
  'The child reports itching under the cast',
  'The fingers are cool and pale and the child cannot move them',
  4,
  'Coolness, pallor, inability to move the fingers and increasing pain point to compromised circulation or compartment syndrome and require immediate action.');

INSERT INTO AlternateItem VALUES ('009011', 'Ass', 'Pre',
  '<html><head></head><body><font face="Arial" size="3">
The nurse is assessing the heart of a 10-year-old. Click the site where the nurse should listen for the apical pulse.
<IMG SRC="chest.gif">
</font></body></html>',
  'N3:182,144;218,168',
  'After about age 7 the apical pulse is heard at the fifth intercostal space in the left midclavicular line, as in adults. In younger children it lies higher and more lateral, at the fourth intercostal space.');

-- 010 Adolescent

INSERT INTO ClassicItem VALUES ('010001', 'Imp', 'Gro',
  'A 15-year-old is admitted for surgery. Which action best supports the {!hint}adolescent''s developmental needs{/!hint}?',
  'Place the adolescent in a room with a young child',
  'Ask the parents to answer all questions for the adolescent',
  'Limit visitors to parents only',
  'Allow the adolescent privacy, time with friends and a say in the care routine',
  4,
  'Adolescents are forming an identity and value privacy, independence and their peer group. Involving them in decisions builds cooperation.');

INSERT INTO ClassicItem VALUES ('010002', 'Imp', 'Man',
  'When taking the health history of a 16-year-old, the nurse asks the parent to {!hint}step out of the room{/!hint}. What is the reason for this?',
  'Parents are not allowed to hear any health information about their children',
  'The adolescent is more likely to answer honestly about sensitive topics in private',
  'The parent might disagree with the treatment plan',
  'The adolescent is legally an adult',
  2,
  'Time alone with the adolescent, with a clear explanation of confidentiality and its limits, encourages honest answers about sexuality, substance use and mood.');

INSERT INTO ClassicItem VALUES ('010003', 'Eva', 'Red',
  'A 13-year-old with scoliosis has a {!hint}thoracolumbosacral brace{/!hint}. Which statement shows that the teaching was effective?',
  '"I will wear the brace about 23 hours a day and take it off to shower."',
  '"I only need to wear the brace at night."',
  '"I should put lotion under the brace every morning."',
  '"I can stop wearing it when my back stops hurting."',
  1,
  'The brace is worn 20 to 23 hours a day until growth is complete. A cotton T-shirt is worn under it, and lotions are avoided because they soften the skin under the pressure areas.');

INSERT INTO ClassicItem VALUES ('010004', 'Imp', 'Pha',
  'A 17-year-old girl is starting {!hint}isotretinoin{/!hint} for severe acne. Which instruction is most important?',
  'Take the medication on an empty stomach',
  'Expect the acne to clear within one week',
  'Use two reliable forms of contraception because the drug causes birth defects',
  'Apply the medication to the skin twice a day',
  3,
  'Isotretinoin is highly teratogenic. Two forms of contraception and pregnancy tests before and during treatment are required. The drug is taken orally with food, and improvement takes weeks to months.');

INSERT INTO ClassicItem VALUES ('010005', 'Ass', 'Psy',
  'Which behaviour of a 16-year-old is a {!hint}warning sign of suicide{/!hint}?',
  'Spending more time with friends',
  'Arguing with parents about curfew',
  'Giving away favourite belongings',
  'Sleeping late on weekends',
  3,
  'Giving away valued possessions, talking about death, withdrawal and a sudden calm after depression are warning signs that require direct questions about suicidal thoughts.');

INSERT INTO ClassicItem VALUES ('010006', 'Imp', 'Pre',
  'The parents of a 12-year-old ask why their son should receive the {!hint}HPV vaccine{/!hint}. What should the nurse explain?',
  'It is only needed for girls',
  'It protects against cancers caused by human papillomavirus and works best before any exposure',
  'It treats existing HPV infections',
  'It is given only after the first sexual contact',
  2,
  'The HPV vaccine prevents infection with the virus types that cause cervical, anal, penile and oropharyngeal cancers and genital warts. It is recommended for all children at 11 to 12 years of age.');

INSERT INTO ClassicItem VALUES ('010007', 'Imp', 'Pre',
  'A 17-year-old is treated for {!hint}chlamydia{/!hint}. Which instruction is essential?',
  'Partners must also be treated, and intercourse should be avoided until treatment is completed',
  'Douche after intercourse to prevent reinfection',
  'Sexual partners do not need to be told',
  'Stop the antibiotic once symptoms are gone',
  1,
  'Partners are treated to prevent reinfection, and the client avoids intercourse until both have completed treatment. Douching does not prevent infection.');

INSERT INTO ClassicItem VALUES ('010008', 'Imp', 'Pha',
  'A 15-year-old girl with {!hint}iron-deficiency anemia{/!hint} is prescribed ferrous sulfate. Which instruction should the nurse give?',
  'Take the tablet with orange juice between meals',
  'Take the tablet with milk to prevent stomach upset',
  'Take the tablet with an antacid',
  'Stop the tablets if your stools turn dark',
  1,
  'Vitamin C increases the absorption of iron, and an empty stomach is best if tolerated. Milk and antacids reduce absorption, and dark stools are an expected effect.');

INSERT INTO ClassicItem VALUES ('010009', 'Pla', 'Bas',
  'A 15-year-old says he is tired at school and {!hint}sleeps about 6 hours on school nights{/!hint}. What should the nurse include in the plan?',
  'Drink energy drinks in the morning to improve alertness',
  'Adolescents need about 8 to 10 hours of sleep; limit screen use before bed and keep a regular schedule',
  'Take long naps after school',
  'Six hours of sleep is enough at this age',
  2,
  'Adolescents need 8 to 10 hours of sleep. A regular schedule and avoiding screens and caffeine in the evening improve sleep.');

INSERT INTO ClassicItem VALUES ('010010', 'Ass', 'Phy',
  'An obese 13-year-old has {!hint}a limp and pain in the knee{/!hint} that began after a minor fall. Which condition should the nurse suspect?',
  'Osgood-Schlatter disease',
  'Slipped capital femoral epiphysis',
  'Growing pains',
  'Juvenile idiopathic arthritis',
  2,
  'Slipped capital femoral epiphysis is common in obese adolescents and often presents with pain referred to the knee and a limp. The child is kept off weight bearing until seen.');

INSERT INTO AlternateItem VALUES ('010011', 'Ass', 'Psy',
  '<html><head></head><body><font face="Arial" size="3">
<p>The nurse is screening a 15-year-old for depression. Which findings are consistent with depression in an adolescent? Select all that apply.</p>
<form>
<input type="checkbox" name="1"> Irritability and angry outbursts<br>
<input type="checkbox" name="2"> Falling grades at school<br>
<input type="checkbox" name="3"> Withdrawal from friends and activities<br>
<input type="checkbox" name="4"> Increased interest in sports<br>
<input type="checkbox" name="5"> Changes in sleep and appetite<br>
</form>
</font></body></html>',
  'N1:1,2,3,5',
  'Depression in adolescents often shows as irritability rather than sadness, along with falling school performance, withdrawal, and changes in sleep and appetite. New interest in activities is not a sign of depression.');
