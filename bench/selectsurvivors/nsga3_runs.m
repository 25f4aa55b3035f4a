function rows = nsga3_runs(problems, Ms, seeds, methods, scale)
  % NSGA-III-style runs with each environmental selection of `methods`:
  %   "classic"        the niching of Deb and Jain (2014) in plain Octave:
  %                    normalisation by the hyperplane through the extreme
  %                    points, association by perpendicular distance, niche
  %                    counts, random ties
  %   "selectsurvivors" selectsurvivors with its defaults
  %   "ss-half-min"    selectsurvivors, maxAngle half the smallest angle
  %                    between a direction and its nearest neighbour
  %   "ss-min"         selectsurvivors, maxAngle the smallest such angle
  %   "ss-max"         selectsurvivors, maxAngle the largest such angle
  %   "ss-2max", "ss-4max"  twice and four times the largest (at most pi)
  % Both selections rank fronts with frontrank, so the times differ by the
  % niching alone. A run of every method starts from the same population
  % and random stream of its seed. Returns one row per run: problem, M,
  % method, seed, final IGD, median selection time per generation (s), and
  % prints each as it ends. `scale` multiplies the generation counts (1 for
  % the table, less for a smoke run).
  rows = {};
  for problem = problems
    for M = Ms
      [W, targets] = setup(problem{1}, M);
      N = 4 * ceil(size(W, 2) / 4);
      generations = max(2, round(scale * generationCount(problem{1}, M)));
      for seed = seeds
        for method = methods
          [igd, times] = run(problem{1}, M, W, targets, N, generations, seed, method{1});
          rows(end+1, :) = {problem{1}, M, method{1}, seed, igd, median(times)}; %#ok<AGROW>
          fprintf(stderr, "%s M=%d %s seed %d: IGD %.5f, selection %.3f ms\n", problem{1}, M, method{1}, ...
                  seed, igd, 1000 * median(times));
        end
      end
    end
  end
end

function G = generationCount(problem, M)
  % The generation counts of Deb and Jain (2014) for these problems.
  counts = struct("dtlz1", [400 600 750 1000], "dtlz2", [250 350 500 750]);
  G = counts.(problem)(find([3 5 8 10] == M));
end

function [W, targets] = setup(problem, M)
  % Das and Dennis lattices as NSGA-III builds them: one layer of p
  % divisions up to M = 5, two layers (p1 outer, p2 inner shrunk to half
  % around the centre) from M = 8. targets: the directions' points on the
  % Pareto front, where IGD is measured.
  layers = struct("m3", 12, "m5", 6, "m8", [3 2], "m10", [3 2]);
  p = layers.(sprintf("m%d", M));
  W = lattice(M, p(1));
  if numel(p) > 1
    W = [W, lattice(M, p(2)) / 2 + 1 / (2 * M)];
  end
  if strcmp(problem, "dtlz1")
    targets = 0.5 * W ./ sum(W, 1);
  else
    targets = W ./ sqrt(sum(W .^ 2, 1));
  end
end

function W = lattice(M, p)
  % Every vector of M non-negative multiples of 1/p that sum to 1.
  W = compositions(M, p) / p;
end

function C = compositions(M, p)
  % Every column of M non-negative whole numbers that sum to p.
  if M == 1
    C = p;
    return;
  end
  C = zeros(M, 0);
  for first = 0:p
    rest = compositions(M - 1, p - first);
    C = [C, [repmat(first, 1, size(rest, 2)); rest]]; %#ok<AGROW>
  end
end

function F = evaluate(problem, X, M)
  k = size(X, 1) - M + 1;
  tail = X(M:end, :) - 0.5;
  if strcmp(problem, "dtlz1")
    g = 100 * (k + sum(tail .^ 2 - cos(20 * pi * tail), 1));
    h = X(1:M-1, :);
    s = 1 - X(1:M-1, :);
    scale = 0.5 * (1 + g);
  else
    g = sum(tail .^ 2, 1);
    h = cos(X(1:M-1, :) * pi / 2);
    s = sin(X(1:M-1, :) * pi / 2);
    scale = 1 + g;
  end
  F = zeros(M, size(X, 2));
  for i = 1:M
    f = scale;
    if M - i >= 1
      f = f .* prod(h(1:M-i, :), 1);
    end
    if i > 1
      f = f .* s(M - i + 1, :);
    end
    F(i, :) = f;
  end
end

function [igd, times] = run(problem, M, W, targets, N, generations, seed, method)
  n = M - 1 + ifelse(strcmp(problem, "dtlz1"), 5, 10);
  rand("state", seed);
  randn("state", seed);
  X = rand(n, N);
  F = evaluate(problem, X, M);
  times = zeros(1, generations);
  for t = 1:generations
    children = variation(X);
    X = [X, children];
    F = [F, evaluate(problem, children, M)];
    start = tic();
    switch method
      case "classic"
        s = classicNiching(F, W, N);
      case "selectsurvivors"
        s = selectsurvivors(F, W, N);
      case "ss-half-min"
        s = selectsurvivors(F, W, N, struct("maxAngle", neighbourAngles(W, "min") / 2));
      case "ss-min"
        s = selectsurvivors(F, W, N, struct("maxAngle", neighbourAngles(W, "min")));
      case "ss-max"
        s = selectsurvivors(F, W, N, struct("maxAngle", neighbourAngles(W, "max")));
      case "ss-2max"
        s = selectsurvivors(F, W, N, struct("maxAngle", min(pi, 2 * neighbourAngles(W, "max"))));
      case "ss-4max"
        s = selectsurvivors(F, W, N, struct("maxAngle", min(pi, 4 * neighbourAngles(W, "max"))));
      otherwise
        error("nsga3_runs: no method %s", method);
    end
    times(t) = toc(start);
    X = X(:, s);
    F = F(:, s);
  end
  d = sqrt(max(sum(targets .^ 2, 1)' + sum(F .^ 2, 1) - 2 * targets' * F, 0));
  igd = mean(min(d, [], 2));
end

function v = ifelse(c, a, b)
  if c
    v = a;
  else
    v = b;
  end
end

function a = neighbourAngles(W, which)
  u = W ./ sqrt(sum(W .^ 2, 1));
  c = u' * u;
  c(logical(eye(size(c)))) = -Inf;
  nearest = acos(min(max(c, [], 1), 1));
  if strcmp(which, "min")
    a = min(nearest);
  else
    a = max(nearest);
  end
end

function C = variation(X)
  % Random pairs, simulated binary crossover (eta 30, every pair), polynomial
  % mutation (eta 20, probability 1/n a variable), variables in [0, 1].
  [n, N] = size(X);
  P1 = X(:, randi(N, 1, N / 2));
  P2 = X(:, randi(N, 1, N / 2));
  u = rand(n, N / 2);
  beta = (2 * u) .^ (1 / 31);
  upper = u > 0.5;
  beta(upper) = (1 ./ (2 * (1 - u(upper)))) .^ (1 / 31);
  beta(rand(n, N / 2) > 0.5) = 1;                       % half the variables are not crossed
  C = [(P1 + P2) / 2 + beta .* (P1 - P2) / 2, (P1 + P2) / 2 - beta .* (P1 - P2) / 2];
  mutate = rand(n, N) < 1 / n;
  u = rand(n, N);
  delta = (2 * u) .^ (1 / 21) - 1;
  upper = u >= 0.5;
  delta(upper) = 1 - (2 * (1 - u(upper))) .^ (1 / 21);
  C = min(max(C + mutate .* delta, 0), 1);
end

function survivors = classicNiching(F, W, mu)
  % NSGA-III's environmental selection (Deb and Jain 2014), fronts from
  % frontrank.
  [ranks, fronts] = frontrank(F, mu);
  ranks = double(ranks);
  keep = find(ranks < double(fronts));
  last = find(ranks == double(fronts));
  K = mu - numel(keep);
  if K == numel(last)
    survivors = [keep; last];
    return;
  end
  St = [keep; last];
  [M, H] = size(W);
  S = F(:, St);
  % Normalisation: translate by the ideal point, intercepts of the
  % hyperplane through the extreme points (achievement scalarising function
  % of each axis); the largest value of the first front where the plane is
  % degenerate.
  ideal = min(S, [], 2);
  T = S - ideal;
  extremes = zeros(1, M);
  for j = 1:M
    w = 1e-6 * ones(M, 1);
    w(j) = 1;
    [~, extremes(j)] = min(max(T ./ w, [], 1));
  end
  E = T(:, extremes);
  intercepts = [];
  if rank(E) == M
    intercepts = 1 ./ (E' \ ones(M, 1));
  end
  if isempty(intercepts) || any(!isfinite(intercepts)) || any(intercepts <= 1e-10)
    intercepts = max(T(:, ranks(St) == 1), [], 2);
    intercepts(intercepts <= 1e-10) = 1;
  end
  Z = T ./ intercepts;
  % Association: the nearest reference line by perpendicular distance.
  U = W ./ sqrt(sum(W .^ 2, 1));
  along = U' * Z;
  distance = sqrt(max(sum(Z .^ 2, 1) - along .^ 2, 0));
  [d, niche] = min(distance, [], 1);
  k = numel(keep);
  rho = accumarray(niche(1:k)', 1, [H 1])';
  lastNiche = niche(k+1:end);
  lastDistance = d(k+1:end);
  available = true(1, numel(last));
  excluded = false(1, H);
  chosen = zeros(K, 1);
  count = 0;
  while count < K
    r = rho;
    r(excluded) = Inf;
    J = find(r == min(r));
    j = J(randi(numel(J)));
    I = find(available & lastNiche == j);
    if isempty(I)
      excluded(j) = true;
      continue;
    end
    if rho(j) == 0
      [~, best] = min(lastDistance(I));
      pick = I(best);
    else
      pick = I(randi(numel(I)));
    end
    count = count + 1;
    chosen(count) = pick;
    available(pick) = false;
    rho(j) = rho(j) + 1;
  end
  survivors = [keep; last(chosen)];
end
